#pragma once
// A half-line in space: where it starts and which way it points.

#include "platform/core/math.hpp"

namespace Quorvane {

struct Ray {
    rt::Vec3 origin;
    rt::Vec3 direction;  // need not be of unit length
};

}  // namespace Quorvane
