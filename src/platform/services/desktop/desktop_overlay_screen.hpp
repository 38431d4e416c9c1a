#pragma once
// The look shared by the on-screen desktop stand-ins (ads, store): a canvas
// above every screen of the game holding a dimmed backdrop over the whole
// screen, which keeps touches from reaching the game while it is up, and a
// plain panel in its middle for labels and buttons. Everything is laid out
// in reference-canvas units from the panel's centre.
//
// Nothing here animates or waits, so a game paused at time scale 0 shows,
// presses and hides these screens as usual.

#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace rt {

class Button;
class Object;
class Text;

struct OverlayScreen {
    static constexpr int kSortingOrder = 30000;  // above every screen of the game

    Object* screen = nullptr;  // backdrop and panel, shown and hidden as one
    Object* panel = nullptr;   // where labels and buttons go

    bool IsShown() const;
    void Show() const;
    void Hide() const;
};

/// Makes `host` (a root object) the overlay's canvas and builds the hidden
/// screen below it, with a panel of the given size.
OverlayScreen BuildOverlayScreen(Object& host, Vec2 panelSize);
/// A centred single-line label on the panel.
Text& AddOverlayLabel(const OverlayScreen& overlay, std::string name, Vec2 position, int fontSize);
/// A button on the panel captioned `caption`.
Button& AddOverlayButton(const OverlayScreen& overlay, std::string_view caption, Vec2 position);

}  // namespace rt
