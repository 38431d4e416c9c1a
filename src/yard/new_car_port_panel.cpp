/*
 * Shows a notice whose OK and Close buttons both play the click sound and hide it; it is built
 * hidden and can be shown again any number of times.
 */
#include "yard/new_car_port_panel.hpp"

#include <string_view>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "screens/layout_part.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr std::string_view kLayout = "ui/new_car_port_panel.json";

}  // namespace

void NewCarPortPanel::Show() { GetObject().SetActive(true); }

void NewCarPortPanel::OnClickOK() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    GetObject().SetActive(false);
}

// Both buttons do the same, as the notice offers no choice.
void NewCarPortPanel::OnClickClose() { OnClickOK(); }

NewCarPortPanel* BuildNewCarPortPanel(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    // Nothing is instantiated when the layout fails to load, so the caller has to check for null.
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    auto& panel = root.AddComponent<NewCarPortPanel>();
    if (auto* ok = layout_part::Find<rt::Button>(root, "root/OK", kLayout)) {
        ok->onClick.Add(panel, [&panel] { panel.OnClickOK(); });
    }
    if (auto* close = layout_part::Find<rt::Button>(root, "root/Close", kLayout)) {
        close->onClick.Add(panel, [&panel] { panel.OnClickClose(); });
    }
    root.SetActive(false);
    return &panel;
}
