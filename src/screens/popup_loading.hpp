#pragma once
// The "Loading…" popup shown while something the player waits for is under
// way (a purchase); its owner closes it.

#include "foundation/popup_base.hpp"

namespace rt {
class World;
}  // namespace rt

class PopupLoading : public Quorvane::Popup::PopupBase {};

/// A loading popup from ui/popup_loading.json, inactive and ready for
/// PopupManager::Show; null when the layout cannot be read.
PopupLoading* MakePopupLoading(rt::World& world);
