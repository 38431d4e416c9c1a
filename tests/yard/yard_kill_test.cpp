// A change of the board survives the app being killed right after it: the
// yard runs in a process of its own, merges two cars and is killed with
// SIGKILL before another frame; the next start finds the merged car. The
// store commits only when flushed here, so nothing but the yard's own save
// can have written the merge.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/system/settings_store.hpp"
#include "yard_fixture.hpp"

namespace {

using rt::testing::ScopedSandbox;
using yard_test::Yard;
using yard_test::YardTest;

class YardKillTest : public YardTest {
protected:
    YardKillTest() : YardTest(ScopedSandbox::Commits::OnlyWhenFlushed) {}

    // In the killed process: a store of its own on the same file, as a new start of the game would open.
    [[noreturn]] void MergeThenDie() {
        rt::SettingsStore store(rt::SettingsStore::DefaultFile(sandbox_.Folder()), std::chrono::hours(1));
        rt::SettingsStore::SetCurrent(&store);
        OpenStored();
        Drag(SlotPoint(0), {SlotPoint(1)});
        std::raise(SIGKILL);
        std::abort();
    }
};

TEST_F(YardKillTest, AMergeSurvivesAKillRightAfterIt) {
    sandbox_.Store().SetString(DataManager::USER_DATA_KEY, data::ToJson(Yard({6, 6})));
    sandbox_.Store().Flush();
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(MergeThenDie(), ::testing::KilledBySignal(SIGKILL), "");
    sandbox_.ReopenStore();
    const auto board = data::UserDataFromJson(sandbox_.Store().GetString(DataManager::USER_DATA_KEY), nullptr);
    ASSERT_TRUE(board);
    ASSERT_GE(board->carPortList.size(), 2u);
    EXPECT_EQ(board->carPortList[0].carId, 0);
    EXPECT_EQ(board->carPortList[1].carId, 7);
    EXPECT_EQ(board->carLv, 7);
}

}  // namespace
