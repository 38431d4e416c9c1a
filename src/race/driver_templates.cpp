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

// The idiot flutters on the shortest beat; the normal driver's beat is about
// as long as a swing round a half turn, so it sometimes gets a turn right.
DriverTemplates MakeDriverTemplates() {
    return {PlayerControlInput{}, TimerDriver(0.1f, 0.1f), TimerDriver(0.4f, 0.6f), GuideDriver()};
}

std::unique_ptr<BaseControlInput> CopyDriver(const DriverTemplate& driverTemplate) {
    return std::visit(
        [](const auto& driver) -> std::unique_ptr<BaseControlInput> {
            return std::make_unique<std::decay_t<decltype(driver)>>(driver);
        },
        driverTemplate);
}
