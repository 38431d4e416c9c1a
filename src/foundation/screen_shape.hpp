#pragma once
// Phones taller than about 2:1, the iPhone X and those after it, get their own
// layout.

namespace Quorvane {

/// True when the screen's height is more than 2.01 times its width.
bool IsIPhoneX();

}  // namespace Quorvane
