/*
 * Checks the tall-screen test against a table of screen sizes. The size is shared by the whole
 * process, so the fixture saves it when built and restores it afterwards.
 */
#include "foundation/helper.hpp"
#include "platform/system/system_info.hpp"

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

class IsIPhoneXTest : public ::testing::Test {
protected:
    void TearDown() override { rt::SystemInfo::SetScreenSize(width_, height_); }

private:
    int width_ = rt::SystemInfo::ScreenWidth();
    int height_ = rt::SystemInfo::ScreenHeight();
};

TEST_F(IsIPhoneXTest, OnlyScreensTallerThanTwoPointZeroOneToOne) {
    // 2010 / 1000 is exactly 2.01 and does not count, 2011 / 1000 does, and a landscape screen
    // fails.
    const struct {
        int width, height;
        bool tall;
    } cases[] = {
        {1080, 1920, false}, {1125, 2436, true}, {1000, 2010, false}, {1000, 2011, true}, {2436, 1125, false},
    };
    for (const auto& c : cases) {
        rt::SystemInfo::SetScreenSize(c.width, c.height);
        EXPECT_EQ(Helper::IsIPhoneX(), c.tall) << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace Quorvane
