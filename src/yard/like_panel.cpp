/*
 * Builds a rating popup from a layout and runs its open and close cycle. BuildLikePanel attaches
 * the component, wires the two buttons and leaves the panel hidden until Show. Both buttons close
 * through OnClickClose, whose animation calls OutFinsh to deactivate the object.
 */
#include "yard/like_panel.hpp"

#include <string_view>
#include <utility>

#include "foundation/anim_helper.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "screens/layout_part.hpp"
#include "services/sound_manager.hpp"
#include "services/store_page.hpp"

namespace {

constexpr std::string_view kLayout = "ui/like_panel.json";

}  // namespace

void LikePanel::Show() {
    open_ = true;
    GetObject().SetActive(true);
    Quorvane::AnimHelper::PanelInAnim(kAnimSeconds, GetObject());
}

void LikePanel::OnClickLike() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (!open_) return;
    StorePage::OpenAppPage();
    OnClickClose();
}

void LikePanel::OnClickClose() {
    // The exchange clears the flag and tells whether it was set, so a second tap during the
    // closing animation starts no second one.
    if (!std::exchange(open_, false)) return;
    Quorvane::AnimHelper::PanelOutAnim(kAnimSeconds, GetObject(), [panel = rt::Ref<LikePanel>(this)] {
        if (panel) panel->OutFinsh();
    });
}

void LikePanel::OutFinsh() {
    // A Show during the closing animation has set open_ again; the panel then stays active.
    if (!open_) GetObject().SetActive(false);
}

LikePanel* BuildLikePanel(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    auto& panel = root.AddComponent<LikePanel>();
    if (auto* like = layout_part::Find<rt::Button>(root, "root/Like", kLayout)) {
        like->onClick.Add(panel, [&panel] { panel.OnClickLike(); });
    }
    if (auto* close = layout_part::Find<rt::Button>(root, "root/Close", kLayout)) {
        close->onClick.Add(panel, [&panel] {
            SoundManager::PlaySound(AudioTypes::MenuButtonDown);
            panel.OnClickClose();
        });
    }
    root.SetActive(false);
    return &panel;
}
