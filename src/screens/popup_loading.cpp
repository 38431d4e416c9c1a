/*
 * Builds the loading popup from its layout: the tree is instantiated, switched off, given its
 * component, wired to its named parts and translated, in that order. A layout that cannot be read
 * yields null before anything is created.
 */
#include "screens/popup_loading.hpp"

#include "data/data_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "screens/layout_part.hpp"

namespace {
constexpr std::string_view kLayout = "ui/popup_loading.json";
}  // namespace

// Built inactive, so the popup wakes (and clears its backdrop) when the manager shows it.
PopupLoading* MakePopupLoading(rt::World& world) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout);
    root.SetActive(false);
    auto& popup = root.AddComponent<PopupLoading>();
    popup.background = layout_part::Find<rt::Image>(root, "Background", kLayout);
    popup.popupContent = layout_part::Object(root, "Content", kLayout);
    // Without a data manager the labels keep the text they have in the layout.
    if (const DataManager* data = DataManager::Instance()) data->TranslateLabels(root);
    return &popup;
}
