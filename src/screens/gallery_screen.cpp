/*
 * Brings the gallery's widgets to life. Awake looks up the parts, fills the scroll list and covers
 * the guide, and Update then animates the bar, the dial and the second guide option from the
 * world's clock. Update uses the stored parts unchecked, so Awake must have finished first. The
 * click handlers keep their counts in members and write them straight to the labels.
 */
#include "screens/gallery_screen.hpp"

#include <cmath>
#include <stdexcept>
#include <string_view>
#include <typeinfo>

#include <fmt/format.h>

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/core/world.hpp"
#include "screens/guide_highlight_mask.hpp"

namespace {

constexpr float kRowPitch = 70;  // canvas units from one row's top to the next
constexpr float kListMargin = 10;
constexpr rt::Color kRowColors[] = {{0.2f, 0.25f, 0.35f}, {0.25f, 0.31f, 0.43f}};
constexpr rt::Color kGuideCover{0, 0, 0, 0.72f};
constexpr float kSwayUnits = 50;
// One full sway takes 2π / 1.5, about 4.2 seconds.
constexpr float kSwayPerSecond = 1.5f;  // radians

// The layout and this code go together: a part missing is a bug in one of them.
template <class T>
T& Part(const rt::Object& root, std::string_view path) {
    // An absent object and an object without the wanted component end in the same exception, which
    // names the type and path, so callers can use the result unchecked.
    rt::Object* object = root.Find(path);
    T* part = object ? object->GetComponent<T>() : nullptr;
    if (!part) throw std::logic_error(fmt::format("gallery: no {} at {}", typeid(T).name(), path));
    return *part;
}

}  // namespace

void GalleryScreen::Awake() {
    const rt::Object& root = GetObject();
    barFill_ = &Part<rt::Image>(root, "Panel/Images/Bar/Fill");
    dial_ = &Part<rt::Image>(root, "Panel/Images/Dial");
    clicks_ = &Part<rt::Text>(root, "Panel/Controls/Clicks");
    Part<rt::Button>(root, "Panel/Controls/Button").onClick.Add(*this, [this] { CountClicks(); });
    FillList();
    CoverGuide();
}

void GalleryScreen::Update() {
    const auto seconds = static_cast<float>(GetWorld().Time().TimeSinceStart());
    // The remainder by 1 makes the fill run from empty to full and start over: the bar takes 4 s a
    // round, the dial 2.5 s. At 6 s the bar stands at 0.5 and the dial at 0.4.
    barFill_->SetFillAmount(std::fmod(seconds * 0.25f, 1.0f));
    dial_->SetFillAmount(std::fmod(seconds * 0.4f, 1.0f));
    // The mask follows the highlighted option wherever it goes.
    swaying_->SetAnchoredPosition({kSwayUnits * std::sin(seconds * kSwayPerSecond), swaying_->AnchoredPosition().y});
}

void GalleryScreen::CountClicks() {
    ++clickCount_;
    clicks_->SetText(fmt::format("Clicks: {}", clickCount_));
}

// Needs row_ to be set before Awake, with an Image on the row itself and a Text at Label.
void GalleryScreen::FillList() const {
    rt::RectTransform& content = Part<rt::RectTransform>(GetObject(), "Panel/Lists/Scroll/Viewport/Content");
    for (int i = 0; i < kRowCount; ++i) {
        rt::Object& row = GetWorld().Instantiate(row_, &content.GetObject());
        // Down is negative: the rows' y values are -10, -80, -150 and so on.
        rt::RectTransform::Of(row).SetAnchoredPosition({0, -kListMargin - kRowPitch * static_cast<float>(i)});
        row.GetComponent<rt::Image>()->SetColor(kRowColors[i % 2]);
        Part<rt::Text>(row, "Label").SetText(fmt::format("Row {}", i + 1));
    }
    // Tall enough for the margin and every row, so the last one can be scrolled into view; ten
    // rows would need 710.
    content.SetSizeDelta({0, kListMargin + kRowPitch * kRowCount});
}

void GalleryScreen::CoverGuide() {
    const rt::Object& guide = *GetObject().Find("Panel/Lists/Guide");
    guideStatus_ = &Part<rt::Text>(guide, "Status");
    swaying_ = &Part<rt::RectTransform>(guide, "Option2");
    GuideHighlightMask& mask = guide.Find("Mask")->AddComponent<GuideHighlightMask>();
    mask.SetColor(kGuideCover);
    // The lookup of Option2 must come before this, as the mask is handed that same moving rect.
    mask.SetArrow(swaying_.Get());
    for (int option = 1; option <= 3; ++option) {
        // The option number is captured by value because the loop variable is gone by the time a
        // button is pressed. All three buttons add to the same guidePresses_.
        Part<rt::Button>(guide, fmt::format("Option{}", option)).onClick.Add(*this, [this, option] {
            ++guidePresses_;
            guideStatus_->SetText(fmt::format("Option {} answered ({})", option, guidePresses_));
        });
    }
}
