#pragma once
// Gas for diamonds: a bundle of units, each diamond2Gas diamonds for
// gas2Diamond gas, grown and shrunk with plus and minus. A bundle the player
// cannot pay shows its price in red and cannot be exchanged. Gas may pass
// gasMax; a full tank stops the refill. The panel comes and goes without
// animation.

#include "foundation/base_behaviour.hpp"

namespace rt {
class Button;
class Object;
class Text;
class World;
}  // namespace rt

class GasExchangePanel : public Quorvane::BaseBehaviour {
public:
    // Parts of the panel's tree.
    rt::Text* diamondText = nullptr;
    rt::Text* gasText = nullptr;
    rt::Button* BtnExchange = nullptr;

    /// The bundle: its diamonds, its gas and its units.
    int diamond = 0;
    int gas = 0;
    int exchangeCount = 1;

    void Show();
    void Refresh();
    void BtnOnClickAdd();
    void BtnOnClickMinus();
    void BtnOnClickExchange();
    void BtnOnClickClose();

private:
    void ResetBundle();
};

/// The panel from ui/gas_exchange_panel.json under `parent`, hidden; null when the layout cannot be read.
GasExchangePanel* BuildGasExchangePanel(rt::World& world, rt::Object* parent);
