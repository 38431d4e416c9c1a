/*
 * Runs the loading screen and decides when it ends. Show rewinds bar, car and clock,
 * RefreshProgress takes the loader's fraction, and Update hides the splash once both enough time
 * and enough fill have been reached. Show has to come before RefreshProgress, which places the car
 * by the width measured there.
 */
#include "screens/splash.hpp"

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "screens/layout_part.hpp"

namespace {
constexpr std::string_view kLayout = "ui/splash.json";
// The car art points up the screen; on the bar it drives to the right.
constexpr float kCarHeading = -90;
}  // namespace

void Splash::Show() {
    GetObject().SetActive(true);
    if (progress) {
        progress->SetFillAmount(0);
        progressW = static_cast<int>(progress->GetRectTransform().Size().x);
    }
    PlaceCar(static_cast<float>(-(progressW / 2)));
    curTime = 0;
}

void Splash::RefreshProgress(float p) {
    if (progress) progress->SetFillAmount(p);
    // x counts from the bar's centre: at width 600 and p 0.5 the front is at 300 - 300 = 0 and the
    // car at -20.
    PlaceCar(static_cast<float>(progressW) * p - static_cast<float>(progressW / 2) - kCarBehindFront);
}

void Splash::PlaceCar(float x) {
    if (car) car->SetAnchoredPosition({x, car->AnchoredPosition().y});
}

void Splash::Update() {
    curTime += GetWorld().Time().UnscaledDeltaTime();
    if (curTime <= kMinimumSeconds || !progress || progress->FillAmount() <= kCompleteFill) return;
    // Hidden before the signal, so listeners find the splash already inactive.
    GetObject().SetActive(false);
    OnHidden.Invoke();
}

Splash* BuildSplash(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    root.SetActive(false);
    auto& splash = root.AddComponent<Splash>();
    splash.progress = layout_part::Find<rt::Image>(root, "Bar/Fill", kLayout);
    if (rt::Object* car = layout_part::Object(root, "Bar/Car", kLayout)) {
        car->SetLocalRotation(kCarHeading);
        splash.car = &rt::RectTransform::Of(*car);
    }
    return &splash;
}
