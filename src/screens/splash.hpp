#pragma once
// The splash screen over everything while the tables load: a progress bar
// that fills as the loading routine reports, with a car driving along its
// front edge. It stays at least kMinimumSeconds of real time and until the
// progress is complete, then hides and says so (the home screen shows).

#include "foundation/base_behaviour.hpp"
#include "platform/core/signal.hpp"

namespace rt {
class Image;
class Object;
class RectTransform;
class World;
}  // namespace rt

class Splash : public Quorvane::BaseBehaviour {
public:
    static constexpr float kMinimumSeconds = 3;
    /// The fill past which loading counts as done.
    static constexpr float kCompleteFill = 0.99f;
    /// The car rides this far behind the fill's front edge, in canvas units.
    static constexpr int kCarBehindFront = 20;

    // Parts of the splash's own tree, set as it is built.
    /// The bar's fill, a horizontally filled image.
    rt::Image* progress = nullptr;
    /// The marker moving along the bar, placed from the bar's centre.
    rt::RectTransform* car = nullptr;

    /// The bar's width in whole canvas units, read at Show.
    int progressW = 0;
    /// Real seconds shown.
    float curTime = 0;

    /// The splash has hidden itself.
    rt::Signal<> OnHidden;

    void Show();
    /// p from 0 (nothing loaded) to 1 (all in).
    void RefreshProgress(float p);

    void Update() override;

private:
    void PlaceCar(float x);
};

/// The splash from ui/splash.json under `parent`, hidden; null when the layout cannot be read.
Splash* BuildSplash(rt::World& world, rt::Object* parent);
