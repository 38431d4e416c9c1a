/*
 * Judges the screen by height over width: 2436 by 1125 gives about 2.17 and passes, 1920 by 1080
 * gives about 1.78 and does not.
 */
#include "foundation/screen_shape.hpp"

#include "platform/system/system_info.hpp"

namespace Quorvane {

bool IsIPhoneX() {
    constexpr float kTallestOrdinaryAspect = 2.01f;
    return static_cast<float>(rt::SystemInfo::ScreenHeight()) / static_cast<float>(rt::SystemInfo::ScreenWidth()) >
           kTallestOrdinaryAspect;
}

}  // namespace Quorvane
