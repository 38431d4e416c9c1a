// The loading popup: built from its layout ready for the popup manager,
// which counts it while it shows.

#include <gtest/gtest.h>

#include "foundation/popup_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "screens/popup_loading.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/ui_scene.hpp"

namespace {

// Takes one loading popup through its life: built inactive, shown by the manager, left to run for
// thirty frames, then closed. The background's alpha is read before Show and compared afterwards,
// so any opening fade has to end on the authored value. No frame runs between Close and the last
// check, so the manager must stop counting the popup within that call.
TEST(PopupLoadingTest, ItIsBuiltHiddenWithItsPartsAndCountedWhileShown) {
    rt::testing::FailOnLoggedErrors noErrors;
    rt::testing::UiScene scene;
    auto& manager =
        scene.world.CreateObject("PopupManager", &scene.canvasObject).AddComponent<Quorvane::Popup::PopupManager>();
    PopupLoading* popup = MakePopupLoading(scene.world);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GetObject().ActiveSelf());
    ASSERT_NE(popup->background, nullptr);
    ASSERT_NE(popup->popupContent, nullptr);
    const float authored = popup->background->GetColor().a;

    manager.Show(*popup);
    EXPECT_TRUE(manager.HasActivePopup());
    scene.world.RunFrames(30);
    EXPECT_FLOAT_EQ(popup->background->GetColor().a, authored);
    popup->Close(0);
    EXPECT_FALSE(manager.HasActivePopup());
    noErrors.Check();
}

}  // namespace
