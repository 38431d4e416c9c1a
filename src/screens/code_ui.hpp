#pragma once
// Small builders for the screens laid out in code rather than from a layout
// file: a canvas of their own, labels and captioned buttons, placed in canvas
// units from the centre of their parent.

#include <string>

#include "platform/core/math.hpp"

namespace rt {
class Button;
class CanvasGroup;
class Object;
class Text;
class World;
}  // namespace rt

namespace code_ui {

/// A root canvas drawn at `sortingOrder`, with a canvas group for fading it.
rt::Object& Overlay(rt::World& world, std::string name, int sortingOrder);
/// The object's canvas group, added when it has none.
rt::CanvasGroup& GroupOf(rt::Object& object);
/// Fully visible and taking touches, or transparent and letting them through.
void SetShown(rt::CanvasGroup& group, bool shown);
/// A full-screen backdrop that catches every touch behind the screen.
void Backdrop(rt::Object& parent, rt::Color color);
rt::Text& Label(rt::Object& parent, std::string name, rt::Vec2 at, rt::Vec2 size, int fontSize);
rt::Button& CaptionedButton(rt::Object& parent, std::string name, std::string caption, rt::Vec2 at, rt::Vec2 size,
                            rt::Color color);

}  // namespace code_ui
