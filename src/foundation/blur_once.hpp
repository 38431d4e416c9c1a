#pragma once
// The frosted backdrop behind a popup: shortly after it shows, the scene
// cameras are drawn once, lowest depth first, into a picture half the
// screen's size, which is blurred and frozen on the backdrop's raw image.
// A moment later the cameras are switched off, so the scene behind the popup
// costs nothing while the popup is open; they are switched back on when the
// backdrop goes (those that still exist).
//
//   shown --0.1 s + end of frame--> snapshot on the image --0.3 s--> cameras off
//   hidden at any point: the routine stops, the cameras it switched off are on again

#include <memory>
#include <vector>

#include "foundation/base_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

namespace rt {
class Camera;
class RawImage;
class Texture;
}  // namespace rt

namespace Quorvane::Popup {

class BlurOnce : public BaseBehaviour {
public:
    static constexpr float kSnapshotDelaySeconds = 0.1f;
    static constexpr float kCamerasOffDelaySeconds = 0.3f;
    /// The snapshot's size against the screen's, on each side.
    static constexpr float kSnapshotScale = 0.5f;
    /// The blur of the snapshot, in its own pixels: a frosted glass that
    /// keeps the shapes behind it readable.
    static constexpr int kBlurRadius = 6;

    /// The cameras to snapshot; sorted by depth, lowest first, at each snapshot.
    std::vector<rt::Ref<rt::Camera>> cameraList;
    /// Part of the backdrop's own tree; hidden until a snapshot exists.
    rt::RawImage* image = nullptr;

    /// The blurred snapshot shown now; null before the first.
    const std::shared_ptr<rt::Texture>& Snapshot() const { return snapshot_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    rt::Routine SnapshotRoutine();
    void TakeSnapshot();
    void SortCamerasByDepth();

    std::shared_ptr<rt::Texture> snapshot_;
    std::vector<rt::Ref<rt::Camera>> switchedOff_;
};

}  // namespace Quorvane::Popup
