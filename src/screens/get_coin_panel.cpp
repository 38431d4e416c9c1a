/*
 * Puts up one short-lived notice per call. Show instantiates the template, sets its icon and text,
 * then leaves the copy to a routine that destroys it. The panel keeps only the template, so
 * overlapping notices don't disturb each other, and without a template Show does nothing.
 */
#include "screens/get_coin_panel.hpp"

#include <string>

#include "foundation/number_format.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/text.hpp"

namespace {

void ShowChild(rt::Object& notice, const char* name, bool shown) {
    if (rt::Object* child = notice.Find(name)) child->SetActive(shown);
}

std::string CountText(const Quorvane::BigAmount& count, int type) {
    return "+" + (type == GetCoinPanel::kGold ? Quorvane::FormatDecimal(count) : count.ToString());
}

// Unscaled: a notice over a frozen race still goes away.
rt::Routine DestroyAfter(rt::Ref<rt::Object> notice, float seconds) {
    co_await rt::WaitSecondsRealtime{seconds};
    // The reference is tested after the wait because the notice may have gone in the meantime.
    if (notice) notice->GetWorld().Destroy(*notice);
}

}  // namespace

void GetCoinPanel::Show(const Quorvane::BigAmount& count, int type) {
    if (!normalTrans) return;
    rt::Object& notice = GetWorld().Instantiate(normalTrans, &GetObject());
    notice.SetLocalScale(rt::Vec3::One());
    notice.SetLocalPosition({});
    // Every type but kGold gets the diamond, the same split as in CountText, so icon and number
    // agree.
    ShowChild(notice, "Gold", type == kGold);
    ShowChild(notice, "Diamond", type != kGold);
    if (rt::Object* label = notice.Find("Count")) {
        if (auto* text = label->GetComponent<rt::Text>()) text->SetText(CountText(count, type));
    }
    notice.SetActive(true);
    StartRoutine(DestroyAfter(notice.GetRef(), kShowSeconds));
}

GetCoinPanel& BuildGetCoinPanel(rt::World& world) {
    const rt::Template layer = rt::LoadLayout("ui/get_coin_panel.json");
    // Without a layer layout a bare object carries the panel.
    rt::Object& root = layer ? world.Instantiate(layer) : world.CreateObject("GetCoinPanel");
    auto& panel = root.AddComponent<GetCoinPanel>();
    panel.normalTrans = rt::LoadLayout("ui/get_coin_notice.json");
    return panel;
}
