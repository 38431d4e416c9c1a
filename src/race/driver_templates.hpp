#pragma once
// The drivers a race can fit to its cars, one template per DriverTypes value.
// A template is plain data: every car gets a fresh copy, so each car keeps its
// own timers and states and a new race starts them afresh.

#include <array>
#include <memory>
#include <variant>

#include "race/ai_control_input.hpp"
#include "race/driver_types.hpp"
#include "race/player_control_input.hpp"

using DriverTemplate = std::variant<PlayerControlInput, AIControlInput>;
using DriverTemplates = std::array<DriverTemplate, kDriverTypeCount>;

/// The game's drivers, indexed by DriverTypes.
DriverTemplates MakeDriverTemplates();
/// A fresh copy of the template.
std::unique_ptr<BaseControlInput> CopyDriver(const DriverTemplate& driverTemplate);
