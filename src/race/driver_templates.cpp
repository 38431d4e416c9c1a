#include "race/driver_templates.hpp"

namespace {

AIControlInput TimerDriver(float waitTime, float pressTime) {
    AIControlInput driver;
    driver.WaitTime = waitTime;
    driver.PressTime = pressTime;
    return driver;
}

AIControlInput GuideDriver() {
    AIControlInput driver;
    driver.IsSmart = true;
    return driver;
}

}  // namespace

// The idiot flutters on the shortest beat. The normal driver's finger is up
// for 0.4 s of every 0.6 s, so it often hooks late and swings wide, and it
// lets go 0.2 s after reaching a turn's release area: a field of them loses
// a car or two to a turn, not the bulk of it.
DriverTemplates MakeDriverTemplates() {
    return {PlayerControlInput{}, TimerDriver(0.1f, 0.1f), TimerDriver(0.4f, 0.2f), GuideDriver()};
}

std::unique_ptr<BaseControlInput> CopyDriver(const DriverTemplate& driverTemplate) {
    return std::visit(
        [](const auto& driver) -> std::unique_ptr<BaseControlInput> {
            return std::make_unique<std::decay_t<decltype(driver)>>(driver);
        },
        driverTemplate);
}
