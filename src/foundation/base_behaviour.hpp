#pragma once
// The base of most of the game's behaviours: cached look-ups of sibling
// components and the scale-in / scale-out pop of a scene object.

#include "platform/core/behaviour.hpp"
#include "platform/core/easing.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace Quorvane {

class BaseBehaviour : public rt::Behaviour {
public:
    rt::Ease scaleInEase = rt::Ease::EaseOutBack;
    rt::Ease scaleOutEase = rt::Ease::EaseInBack;

    void ScaleIn(float time) { ScaleIn(time, rt::Vec3::One()); }
    /// Stops a running "ScaleOut" and grows the object to `scale`.
    void ScaleIn(float time, rt::Vec3 scale);
    /// Stops a running "ScaleIn" and shrinks the object to nothing.
    void ScaleOut(float time);

protected:
    /// A sibling component, looked up once and kept. A look-up that finds
    /// nothing is tried again at the next call, since the component may be
    /// added later.
    template <class C>
    C* Cached(rt::Ref<C>& cache) const {
        if (!cache) cache = GetObject().GetComponent<C>();
        return cache.Get();
    }
};

}  // namespace Quorvane
