#pragma once
// The widget gallery (tallomir --gallery): every kind of UI widget on one
// canvas (ui/gallery.json) over the world renderers and the physics demo,
// for checking the toolkit by eye and in headless tests. This behaviour, on
// the canvas, brings the layout to life: animated fills, a click counter, a
// long list of rows to scroll, and the guide mask over a column of options
// that lets only the highlighted one be pressed while it sways.

#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/template.hpp"

namespace rt {
class Image;
class RectTransform;
class Text;
}  // namespace rt

class GalleryScreen : public rt::Behaviour {
public:
    static constexpr int kRowCount = 40;

    /// `row` is the template of one row of the list (ui/gallery_row.json).
    explicit GalleryScreen(rt::Template row) : row_(std::move(row)) {}

    void Awake() override;
    void Update() override;

private:
    void FillList() const;
    void CoverGuide();
    void CountClicks();

    rt::Template row_;
    rt::Ref<rt::Image> barFill_;
    rt::Ref<rt::Image> dial_;
    rt::Ref<rt::Text> clicks_;
    rt::Ref<rt::Text> guideStatus_;
    rt::Ref<rt::RectTransform> swaying_;
    int clickCount_ = 0;
    int guidePresses_ = 0;
};
