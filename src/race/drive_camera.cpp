/*
 * Copies the target's x and y; without a target, stays put.
 */
#include "race/drive_camera.hpp"

#include "platform/core/object.hpp"

void DriveCamera::LateUpdate() {
    if (const rt::Object* followed = target.Get()) GetObject().SetPosition({followed->Position().xy(), kDepth});
}
