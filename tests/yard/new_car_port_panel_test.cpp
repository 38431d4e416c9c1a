// The parking notice, which the game does not open yet: shown by Show, gone
// with a click on OK or on close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "car_screens_fixture.hpp"
#include "services/audio_types.hpp"
#include "yard/new_car_port_panel.hpp"

namespace {

using yard_test::CarScreensTest;
using yard_test::Yard;

class NewCarPortPanelTest : public CarScreensTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(NewCarPortPanelTest, ShowsUntilAButtonIsPressed) {
    Open(Yard({1}));
    NewCarPortPanel* notice = BuildNewCarPortPanel(*world, nullptr);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(Shown(notice));
    notice->Show();
    world->RunFrames(1);
    Heard().Clear();
    Press(ButtonAt(*notice, GetParam().c_str()));
    world->RunFrames(1);
    EXPECT_FALSE(Shown(notice));
    EXPECT_EQ(Heard().Files(), std::vector<std::string>{std::string(AudioTypeFile(AudioTypes::MenuButtonDown))});
}

INSTANTIATE_TEST_SUITE_P(Buttons, NewCarPortPanelTest, ::testing::Values("root/OK", "root/Close"),
                         [](const ::testing::TestParamInfo<std::string>& test) {
                             return test.param == "root/OK" ? std::string("OK") : std::string("Close");
                         });

}  // namespace
