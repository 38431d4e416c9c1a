// Following the recording of a run's touches while the game writes it: the
// harness's kills count from the frame it shows, so a line half written must
// not count, nor be missed once whole.
#include <gtest/gtest.h>

#include <fstream>

#include "kill_harness/recording_follower.hpp"
#include "support/temp_folder.hpp"

namespace {

TEST(RecordingFollowerTest, CountsEachLineOnceWholeAndNothingBeforeTheFileIsThere) {
    const rt::testing::TempFolder folder{"kill-recording"};
    const std::filesystem::path recording = folder.Path() / "recorded.jsonl";
    kill_harness::RecordingFollower follower(recording);
    EXPECT_EQ(follower.LastFrame(), -1);

    std::ofstream out(recording);
    out << R"({"frame":200,"touch":"down","id":-1,"at":[540,100]})" "\n" << R"({"frame":2)" << std::flush;
    EXPECT_EQ(follower.LastFrame(), 200) << "the half line after it does not count yet";
    out << R"(01,"touch":"up","id":-1,"at":[540,100]})" "\n" << std::flush;
    EXPECT_EQ(follower.LastFrame(), 201);
    EXPECT_EQ(follower.LastFrame(), 201) << "nothing new";
}

}  // namespace
