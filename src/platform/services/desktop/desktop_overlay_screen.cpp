/*
 * Builds the object tree behind an overlay: the host carries the canvas, a screen object below it
 * holds the backdrop and the panel, and labels and buttons are children of the panel.
 * BuildOverlayScreen comes first, as the Add functions read the panel from the handle it returns.
 * Showing and hiding switch the screen object alone, and what lies below goes with it.
 */
#include "platform/services/desktop/desktop_overlay_screen.hpp"

#include <utility>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/core/world.hpp"

namespace rt {
namespace {

constexpr Color kBackdropColor{0, 0, 0, 0.7f};
constexpr Color kPanelColor{0.16f, 0.17f, 0.2f, 1};
constexpr Color kButtonColor{0.22f, 0.47f, 0.85f, 1};
constexpr Color kCaptionColor = Color::White();
constexpr Vec2 kButtonSize{380, 140};
constexpr int kCaptionFontSize = 56;
constexpr float kLabelMargin = 40;  // between a label and the panel's sides

// Shared by the panel, the labels and the buttons; objects that fill their parent are stretched
// instead and need no size.
Object& Element(Object& parent, std::string name, Vec2 position, Vec2 size) {
    Object& element = parent.GetWorld().CreateObject(std::move(name), &parent);
    RectTransform& rect = RectTransform::Of(element);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return element;
}

Text& CentredText(Object& element, std::string_view text, int fontSize) {
    Text& label = element.AddComponent<Text>();
    label.SetText(std::string(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    label.SetRaycastTarget(false);  // a touch on a caption is a touch on what is under it
    return label;
}

}  // namespace

// The handle's pointers are null until BuildOverlayScreen has filled it, so a caller that may ask
// earlier has to check screen first. The same holds for Show and Hide.
bool OverlayScreen::IsShown() const { return screen->ActiveSelf(); }

void OverlayScreen::Show() const { screen->SetActive(true); }

void OverlayScreen::Hide() const { screen->SetActive(false); }

OverlayScreen BuildOverlayScreen(Object& host, Vec2 panelSize) {
    host.AddComponent<Canvas>().SetSortingOrder(OverlayScreen::kSortingOrder);
    Object& screen = host.GetWorld().CreateObject("Screen", &host);
    RectTransform::Of(screen).StretchToParent();
    screen.SetActive(false);

    Object& backdrop = host.GetWorld().CreateObject("Backdrop", &screen);
    RectTransform::Of(backdrop).StretchToParent();
    backdrop.AddComponent<Image>().SetColor(kBackdropColor);

    Object& panel = Element(screen, "Panel", {0, 0}, panelSize);
    panel.AddComponent<Image>().SetColor(kPanelColor);
    // The handle only points at the objects, so its copies control the same screen.
    return {&screen, &panel};
}

Text& AddOverlayLabel(const OverlayScreen& overlay, std::string name, Vec2 position, int fontSize) {
    // On a panel 900 wide this gives 900 - 2 * 40 = 820, and a font size of 72 gives a height of
    // 108.
    const float width = RectTransform::Of(*overlay.panel).SizeDelta().x - 2 * kLabelMargin;
    Object& element = Element(*overlay.panel, std::move(name), position, {width, 1.5f * static_cast<float>(fontSize)});
    return CentredText(element, "", fontSize);
}

// The caption also names the button's object. Its text ignores touches, so a press on the words
// reaches the button's own image.
Button& AddOverlayButton(const OverlayScreen& overlay, std::string_view caption, Vec2 position) {
    Object& element = Element(*overlay.panel, std::string(caption), position, kButtonSize);
    element.AddComponent<Image>().SetColor(kButtonColor);
    Object& captionElement = element.GetWorld().CreateObject("Caption", &element);
    RectTransform::Of(captionElement).StretchToParent();
    CentredText(captionElement, caption, kCaptionFontSize).SetColor(kCaptionColor);
    return element.AddComponent<Button>();
}

}  // namespace rt
