/*
 * Builds the wheel, box and sign-in screens and links wheel and box both ways, but only when both
 * exist; without that link a box prize opens no screen.
 */
#include "yard/reward_screens.hpp"

#include "yard/main_panel.hpp"
#include "yard/open_box_panel.hpp"
#include "yard/rand_panel.hpp"
#include "yard/sign_panel.hpp"

void BuildRewardScreens(rt::World& world, rt::Object& parent, MainPanel& yard) {
    RandPanel* wheel = BuildRandPanel(world, &parent);
    OpenBoxPanel* box = BuildOpenBoxPanel(world, &parent);
    if (wheel && box) {
        wheel->openBoxPanel = box;
        box->randPanel = wheel;
        box->topTips = yard.topTips;
    }
    yard.randPanel = wheel;
    yard.signPanel = BuildSignPanel(world, &parent);
}
