// Purchases through the real program and its desktop store: a purchase the
// store kept from a run that was killed before the game granted it is paid at
// the next start, and a store that hands the same transaction over again
// (a kill after the grant was saved, before the store heard of it) pays
// nothing more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "data/user_data.hpp"
#include "platform/services/desktop/desktop_purchase_service.hpp"
#include "platform/system/settings_store.hpp"
#include "support/yard_records.hpp"
#include "support/game_run_fixture.hpp"

namespace {

class PurchaseRunTest : public game_run::GameRunTest {
protected:
    /// The desktop store's file as a killed run leaves it: one purchase it took and was never told was granted.
    void LeavePendingPurchase() const {
        std::ofstream(DataDir() / rt::DesktopPurchaseService::kPendingFileName)
            << R"([{"productId": "tallomir_pay_item_3", "transactionId": "killed-run"}])";
    }
    /// Resource events of the pack, one a line in the desktop analytics file.
    int PaymentsReported() const {
        const std::string log = game_run::Contents(DataDir() / "analytics.jsonl");
        int count = 0;
        for (std::size_t at = log.find("\"itemId\":\"tallomir_pay_item_3\""); at != std::string::npos;
             at = log.find("\"itemId\":\"tallomir_pay_item_3\"", at + 1)) {
            ++count;
        }
        return count;
    }
};

TEST_F(PurchaseRunTest, AKeptPurchaseIsPaidAtTheNextStartAndOnlyOnce) {
    LeavePendingPurchase();
    ASSERT_EQ(Tallomir({"--frames", "5"}).exitCode, 0);
    EXPECT_EQ(PaymentsReported(), 1);
    EXPECT_EQ(game_run::Contents(DataDir() / rt::DesktopPurchaseService::kPendingFileName), "[]")
        << "confirmed once paid";

    LeavePendingPurchase();  // the store hands the same transaction over again
    const game_run::Outcome again = Tallomir({"--frames", "5"});
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(PaymentsReported(), 1);
    EXPECT_NE((again.out + again.err).find("was granted before; nothing more is paid"), std::string::npos);
}

// The player opens the shop from the yard's diamond balance, buys the
// 720-diamond pack and confirms it in the desktop store.
TEST_F(PurchaseRunTest, APackBoughtInTheShopIsPaidAndSaved) {
    {
        const data::UserData record = yard_test::Yard({1, 1});
        rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        store.SetString("USER_DATA_KEY", data::ToJson(record));
    }
    const std::filesystem::path script = DataDir() / "buy.jsonl";
    std::ofstream(script) << R"({"frame": 300, "tap": "MainPanel/TopBar/Diamond/Shop"})" "\n"
                          << R"({"frame": 330, "tap": "ShopPanel/root/Center/4/Buy"})" "\n"
                          << R"({"frame": 340, "tap": "DesktopPurchaseOverlay/Screen/Panel/Buy"})" "\n";
    ASSERT_EQ(Tallomir({"--frames", "345", "--input", script.string()}).exitCode, 0);
    EXPECT_EQ(PaymentsReported(), 1);

    const rt::SettingsStore saved(rt::SettingsStore::DefaultFile(DataDir()));
    const std::optional<data::UserData> record = data::UserDataFromJson(saved.GetString("USER_DATA_KEY"), nullptr);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->diamond, 50 + 720);
    EXPECT_EQ(record->grantedPurchases.size(), 1u);
}

}  // namespace
