/*
 * Runs the panel that trades diamonds for gas. Show resets the bundle to one unit, plus and minus
 * change diamond, gas and exchangeCount together, and Refresh redraws the numbers and locks the
 * exchange button when the player has too few diamonds. BtnOnClickExchange then moves the amounts
 * in the user record, reports both sides, saves and hides the panel. The three bundle fields must
 * always change together, since the price, the gain and the analytics count are read from them
 * separately.
 */
#include "yard/gas_exchange_panel.hpp"

#include <limits>
#include <string>

#include "data/data_manager.hpp"
#include "data/saturating_int.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/text.hpp"
#include "screens/layout_part.hpp"
#include "services/analytics.hpp"
#include "services/analytics_events.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr std::string_view kLayout = "ui/gas_exchange_panel.json";
constexpr rt::Color kAffordable = rt::Color::White();
constexpr rt::Color kTooDear{1, 0.3f, 0.25f, 1};

// The amount is positive for both currencies; the flow alone tells spending from gaining.
data::ResourceEvent Exchanged(rt::ResourceFlow flow, std::string_view currency, int amount) {
    return {.flow = flow,
            .currency = std::string(currency),
            .amount = static_cast<float>(amount),
            .itemType = std::string(analytics_events::kItemExchangeGas),
            .itemId = std::string(analytics_events::kItemExchangeGas)};
}

}  // namespace

void GasExchangePanel::Show() {
    const DataManager* data = DataManager::Instance();
    // ResetBundle and Refresh use the data manager without a check, so the panel must not open
    // before its data is loaded.
    if (!data || !data->init()) return;
    GetObject().SetActive(true);
    ResetBundle();
    Refresh();
}

void GasExchangePanel::ResetBundle() {
    const DataManager::Base& base = DataManager::Instance()->baseConfig();
    diamond = base.diamond2Gas;
    gas = base.gas2Diamond;
    exchangeCount = 1;
}

void GasExchangePanel::Refresh() {
    const DataManager& data = *DataManager::Instance();
    const bool affordable = data.record.userData.diamond >= diamond;
    if (diamondText) {
        diamondText->SetText(std::to_string(diamond));
        diamondText->SetColor(affordable ? kAffordable : kTooDear);
    }
    if (gasText) gasText->SetText(std::to_string(gas));
    if (BtnExchange) BtnExchange->SetInteractable(affordable);
}

void GasExchangePanel::BtnOnClickAdd() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    const DataManager::Base& base = DataManager::Instance()->baseConfig();
    // No bundle beyond what the counts hold; no player gets near it.
    constexpr int kMost = std::numeric_limits<int>::max();
    // Compares against the room left, because adding first could overflow. With a unit of 20
    // diamonds, a bundle above 2147483627 is refused, and neither count changes.
    if (diamond > kMost - base.diamond2Gas || gas > kMost - base.gas2Diamond) return;
    diamond += base.diamond2Gas;
    gas += base.gas2Diamond;
    ++exchangeCount;
    Refresh();
}

void GasExchangePanel::BtnOnClickMinus() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    const DataManager::Base& base = DataManager::Instance()->baseConfig();
    diamond -= base.diamond2Gas;
    gas -= base.gas2Diamond;
    --exchangeCount;
    // Keeps at least one unit. At 10 diamonds a unit, 20 goes to 10, but 10 goes to 0 and is set
    // back to 10 with a count of 1.
    if (diamond <= 0) ResetBundle();
    Refresh();
}

void GasExchangePanel::BtnOnClickExchange() {
    DataManager* data = DataManager::Instance();
    // A click that arrives after the panel has been hidden buys nothing more.
    if (!data || !GetObject().ActiveSelf()) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    DataManager::UserData& record = data->userData();
    // Checked again here, as the balance may have changed since Refresh last set the button.
    if (record.diamond < diamond) return;
    record.diamond -= diamond;
    record.gas = data::SaturatingAdd(record.gas, gas);
    data::Report(data->onResourceEvent, Exchanged(rt::ResourceFlow::Sink, analytics_events::kDiamond, diamond));
    data::Report(data->onResourceEvent, Exchanged(rt::ResourceFlow::Source, analytics_events::kGas, gas));
    // Runs on the new gas total; clearing both times stops the refill once the tank is full.
    if (record.gas >= data->baseConfig().gasMax) {
        record.gasAddTime = 0;
        record.gasEndTime = 0;
    }
    // Saved after both balances and the refill times are set, so the payment and the gas are
    // stored together.
    data->SaveNow();
    Analytics::SendDesignEvent(analytics_events::ExChange(exchangeCount));
    GetObject().SetActive(false);
}

void GasExchangePanel::BtnOnClickClose() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    GetObject().SetActive(false);
}

GasExchangePanel* BuildGasExchangePanel(rt::World& world, rt::Object* parent) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& root = world.Instantiate(layout, parent);
    auto& panel = root.AddComponent<GasExchangePanel>();
    panel.diamondText = layout_part::Find<rt::Text>(root, "root/Bundle/Diamond/Text", kLayout);
    panel.gasText = layout_part::Find<rt::Text>(root, "root/Bundle/Gas/Text", kLayout);
    panel.BtnExchange = layout_part::Find<rt::Button>(root, "root/Exchange", kLayout);
    // Takes a member function so that all four buttons share one lookup; a button missing from the
    // layout is left unwired, and the rest still work.
    const auto wire = [&root, &panel](std::string_view path, void (GasExchangePanel::*click)()) {
        if (auto* button = layout_part::Find<rt::Button>(root, path, kLayout)) {
            button->onClick.Add(panel, [&panel, click] { (panel.*click)(); });
        }
    };
    wire("root/Exchange", &GasExchangePanel::BtnOnClickExchange);
    wire("root/Plus", &GasExchangePanel::BtnOnClickAdd);
    wire("root/Minus", &GasExchangePanel::BtnOnClickMinus);
    wire("root/Close", &GasExchangePanel::BtnOnClickClose);
    root.SetActive(false);
    return &panel;
}
