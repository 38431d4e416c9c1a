/*
 * Gathers the pool rows for a race's cars in one list: a row per car family, one for the pins'
 * joints and one per wheel kind, numbered from 1.
 */
#include "race/race_pool_rows.hpp"

#include <string>

#include "race/car_templates.hpp"
#include "race/pin_joint.hpp"
#include "race/wheel_trail.hpp"
#include "race/wheel_trail_template.hpp"

std::vector<Quorvane::ObjectPoolItem> CarPoolRows() {
    std::vector<Quorvane::ObjectPoolItem> rows;
    for (CarTemplates& family : MakeCarTemplates()) {
        // Copied before the next line moves the template away, name included.
        std::string kind = family.Template.name;
        rows.push_back({std::move(family.Template), std::move(kind), kPooledCarsPerFamily, {}, false});
    }
    rows.push_back(Quorvane::ObjectPoolItem::Of<PinJoint>(PinJointTemplate(), kPooledPinJoints));
    for (int wheel = 1; wheel <= kWheelKinds; ++wheel) {
        rows.push_back(Quorvane::ObjectPoolItem::Of<WheelTrail>(WheelTrailTemplate(wheel), kPooledTrailsPerWheelKind,
                                                               std::to_string(wheel), true));
    }
    return rows;
}
