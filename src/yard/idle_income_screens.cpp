/*
 * Builds the three idle-income panels under one parent and stores them on the yard.
 */
#include "yard/idle_income_screens.hpp"

#include "yard/gas_exchange_panel.hpp"
#include "yard/main_panel.hpp"
#include "yard/offline_panel.hpp"
#include "yard/speed_x2_panel.hpp"

void BuildIdleIncomeScreens(rt::World& world, rt::Object& parent, MainPanel& yard) {
    yard.offlinePanel = BuildOfflinePanel(world, &parent);
    yard.gasExchangePanel = BuildGasExchangePanel(world, &parent);
    if (SpeedX2Panel* booster = BuildSpeedX2Panel(world, &parent)) {
        // Copied at this moment, so yard.topTips has to be set before this call.
        booster->topTips = yard.topTips;
        yard.speedX2Panel = booster;
    }
}
