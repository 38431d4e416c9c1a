#pragma once
// The gallery's physics demo, in the middle of the world band: a car-sized
// body leaving a plain skid and two textured tyre tracks, the pin it swings
// round on a hinge, a trigger gate across its lane that counts entries, and
// the wall it stops against (see GalleryCarDriver).

namespace rt {
class World;
}

class GalleryCarDriver;

/// Builds the demo; its car's driver.
GalleryCarDriver& BuildGalleryPhysicsDemo(rt::World& world);
