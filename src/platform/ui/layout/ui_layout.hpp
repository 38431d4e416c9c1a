#pragma once
// Screens written as data: a JSON file under assets/ui/ describes a tree of
// UI elements (names, rect transforms, active flags and widgets), loaded
// into a template that World::Instantiate builds as often as asked. The
// screen's behaviours then find their parts by name or path
// (Object::Find("Panel/Title")). assets/ui/README.md describes the format.
//
// Everything is checked as the file loads, so a mistake shows at once rather
// than when someone opens the screen: an unknown widget or field, a value of
// the wrong type or out of its range, a missing sprite file, a child path
// that leads nowhere or to an element without the part it needs. Each is
// logged naming the file and the element ("ui/shop.json: /Canvas/Buy:
// unknown widget 'txt'") and left out, so the rest of the screen still
// shows. Only bad JSON (with its line and column) or a root without a name
// leaves nothing to show.
//
// The root's rect is set as if it had no parent: instantiated under one,
// its local position is kept. A root that stretches over its parent, or is
// pinned at its centre, lands where it should under any centred parent;
// elsewhere, place the root after instantiating it.

#include <string_view>

#include "platform/core/template.hpp"

namespace rt {

/// The layout at assetPath under Assets::Root() ("ui/gallery.json"), or an
/// empty template when it can't be read or used (the reason is logged).
Template LoadLayout(std::string_view assetPath);

}  // namespace rt
