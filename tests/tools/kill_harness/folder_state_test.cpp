// Reading a data folder as a killed run left it: what the game saved, what
// the store keeps and what the game reported, without changing what the
// next start will find.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/user_record.hpp"
#include "kill_harness/folder_state.hpp"
#include "kill_harness/session_script.hpp"
#include "platform/services/desktop/desktop_purchase_service.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/system/text_file.hpp"
#include "support/captured_log.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace kill_harness;

class FolderStateTest : public ::testing::Test {
protected:
    std::filesystem::path DataDir() const { return folder_.Path() / "data"; }
    std::filesystem::path Scratch() const { return folder_.Path() / "scratch"; }
    void SetUp() override {
        std::filesystem::create_directories(DataDir());
        std::filesystem::create_directories(Scratch());
    }

    rt::testing::TempFolder folder_{"kill-folder-state"};
};

TEST_F(FolderStateTest, ReadsTheRecordThePendingPurchasesAndTheReportedPayments) {
    WriteStartingRecord(DataDir(), StartingYard());
    std::ofstream(DataDir() / rt::DesktopPurchaseService::kPendingFileName)
        << R"([{"productId": "tallomir_pay_item_3", "transactionId": "t1"}])";
    // Two payments of the pack, one of another pack, and the half line of a run killed mid-write.
    std::ofstream(DataDir() / "analytics.jsonl")
        << R"({"kind":"resource","flow":"source","currency":"diamond","itemId":"tallomir_pay_item_3"})" "\n"
        << R"({"kind":"resource","flow":"source","currency":"diamond","itemId":"tallomir_pay_item_1"})" "\n"
        << R"({"kind":"resource","flow":"source","currency":"diamond","itemId":"tallomir_pay_item_3"})" "\n"
        << R"({"kind":"resource","flow":"source","currency":"diamond","itemId":"tallomir_pay_i)";

    const FolderState state = ReadFolder(DataDir(), Scratch());
    ASSERT_TRUE(state.record);
    EXPECT_EQ(*state.record, StartingYard());
    EXPECT_TRUE(state.recordProblems.empty());
    EXPECT_TRUE(state.settingsIntact);
    EXPECT_FALSE(state.brokenCopy);
    ASSERT_EQ(state.pending.size(), 1u);
    EXPECT_EQ(state.pending[0].transactionId, "t1");
    EXPECT_EQ(state.packPaymentsReported, 2);
}

TEST_F(FolderStateTest, ACopySetAsideByTheGameIsSeen) {
    {
        rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        store.SetString(data::UserRecord::USER_DATA_KEY, data::ToJson(StartingYard()));
        store.SetString(data::UserRecord::BROKEN_USER_DATA_KEY, "{\"gas\": \"x\"}");
    }
    EXPECT_TRUE(ReadFolder(DataDir(), Scratch()).brokenCopy);
}

// The reader must not set the damaged file aside itself: the next start is to find it as the kill left it.
TEST_F(FolderStateTest, ADamagedSettingsFileIsReportedAndLeftAsItWas) {
    const rt::testing::CapturedLog log;  // the store says it cannot open the file
    const std::filesystem::path settings = rt::SettingsStore::DefaultFile(DataDir());
    std::ofstream(settings) << "not a database, but long enough to be taken for one by nobody";
    const std::string before = rt::ReadTextFile(settings).value_or("");

    const FolderState state = ReadFolder(DataDir(), Scratch());
    EXPECT_FALSE(state.settingsIntact);
    EXPECT_FALSE(state.record);
    EXPECT_EQ(rt::ReadTextFile(settings).value_or(""), before);
    EXPECT_FALSE(std::filesystem::exists(settings.string() + ".broken"));
}

}  // namespace
