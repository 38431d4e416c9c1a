// What the yard sounds like: a click on each button, the error sound on a
// refused purchase, the merge and the sale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/audio_types.hpp"
#include "support/sounds_heard.hpp"
#include "yard_fixture.hpp"

namespace {

using yard_test::Yard;
using yard_test::YardTest;

// Each test opens a yard, clears the recorder and then acts, because Files() is compared as a
// whole list: a missing, extra or swapped sound fails.
class YardSoundsTest : public YardTest {
protected:
    rt::testing::SoundsHeard& Heard() { return rt::testing::SoundsHeard::Of(*world); }
    void Press(const char* path) { Tap(PointOf(path)); }
    // Keeps the order given, so the expected names line up with the order in which the sounds were
    // heard.
    std::vector<std::string> Files(std::initializer_list<AudioTypes> sounds) {
        std::vector<std::string> files;
        for (AudioTypes sound : sounds) files.emplace_back(AudioTypeFile(sound));
        return files;
    }
};

TEST_F(YardSoundsTest, ARefusedPurchaseClicksThenSoundsTheError) {
    data::UserData record = Yard({3});
    // With no gold the purchase can't go through, yet the press itself must still click first.
    record.gold = 0;
    Open(record);
    Heard().Clear();
    Press("BottomBar/FastBuy");
    world->RunFrames(1);
    EXPECT_EQ(Heard().Files(), Files({AudioTypes::MenuButtonDown, AudioTypes::Error}));
}

TEST_F(YardSoundsTest, AMergeSoundsAsTheHalvesMeetAndASaleAsItSells) {
    Open(Yard({4, 4, 2}));
    Heard().Clear();
    Drag(SlotPoint(0), {SlotPoint(1)});
    // The merge is given 60 frames to reach its sound, while the sale below must sound within one.
    world->RunFrames(60);
    EXPECT_EQ(Heard().Files(), Files({AudioTypes::AT_Merge}));
    Heard().Clear();
    Drag(SlotPoint(2), {PointOf("BottomBar/Sell")});
    world->RunFrames(1);
    EXPECT_EQ(Heard().Files(), Files({AudioTypes::AT_Delete}));
}

}  // namespace
