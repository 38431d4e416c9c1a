#include "foundation/blur_once.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.hpp"
#include "platform/render/graphics.hpp"
#include "platform/ui/raw_image.hpp"

namespace Quorvane::Popup {

void BlurOnce::OnEnable() {
    if (image) image->SetEnabled(false);
    StartRoutine(SnapshotRoutine());
}

// The routine ends with the object's deactivation; the cameras come back here.
void BlurOnce::OnDisable() {
    for (const rt::Ref<rt::Camera>& camera : switchedOff_) {
        if (camera) camera->SetEnabled(true);
    }
    switchedOff_.clear();
}

// Real time: a popup opened over a frozen race still gets its backdrop.
rt::Routine BlurOnce::SnapshotRoutine() {
    co_await rt::WaitSecondsRealtime{kSnapshotDelaySeconds};
    co_await rt::EndOfFrame{};
    TakeSnapshot();
    co_await rt::WaitSecondsRealtime{kCamerasOffDelaySeconds};
    for (const rt::Ref<rt::Camera>& camera : cameraList) {
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        camera->SetEnabled(false);
        switchedOff_.push_back(camera);
    }
}

void BlurOnce::SortCamerasByDepth() {
    std::erase_if(cameraList, [](const rt::Ref<rt::Camera>& camera) { return !camera; });
    std::ranges::stable_sort(cameraList, {}, [](const rt::Ref<rt::Camera>& camera) { return camera->Depth(); });
}

// Without a graphics device there is nothing to draw: the image stays hidden.
void BlurOnce::TakeSnapshot() {
    rt::Graphics* graphics = rt::Graphics::Current();
    if (!graphics) return;
    const int width = static_cast<int>(std::floor(static_cast<float>(graphics->OutputWidth()) * kSnapshotScale));
    const int height = static_cast<int>(std::floor(static_cast<float>(graphics->OutputHeight()) * kSnapshotScale));
    if (width < 1 || height < 1) return;
    const std::shared_ptr<rt::Texture> target = graphics->CreateRenderTarget(width, height);
    if (!target) return;
    SortCamerasByDepth();
    // What is on screen: a camera switched off shows nothing.
    for (const rt::Ref<rt::Camera>& camera : cameraList) {
        if (!camera->IsActiveAndEnabled()) continue;
        std::shared_ptr<rt::Texture> own = camera->TargetTexture();
        camera->SetTargetTexture(target);
        camera->Render();
        camera->SetTargetTexture(std::move(own));
    }
    snapshot_ = graphics->DownscaledBlur(target.get(), 1, kBlurRadius);
    if (!image || !snapshot_) return;
    image->SetTexture(snapshot_);
    image->SetEnabled(true);
}

}  // namespace Quorvane::Popup
