#pragma once
// The dragged car's contacts with the yard's areas (the slots, tagged
// "Orlimbo", and the sell area, "DeleteCar"). The UI finds touches at points
// only, so the picture's own rectangle stands in for a trigger shape: of the
// areas it overlaps, the one it overlaps most is the one it is in, and each
// time that area changes the drag handler is told it touched a new one.
// Leaving an area tells nothing, so the last area entered decides the drop.

#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class Object;
class RectTransform;
}  // namespace rt

class DragCar;

class ColliderCar : public rt::Behaviour {
public:
    /// The areas the picture can touch; inactive ones are skipped.
    std::vector<rt::Ref<rt::RectTransform>> areas;
    rt::Ref<DragCar> dragCar;

    /// Finds the area the picture is in now and reports it when it is a new one.
    void Sweep();
    /// The picture is in no area yet: the next sweep reports whatever it is in.
    void Forget() { inArea_.Reset(); }
    /// The area the picture overlaps most, or null.
    rt::Object* MostOverlappedArea() const;

private:
    rt::Ref<rt::Object> inArea_;
};
