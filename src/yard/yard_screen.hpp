#pragma once
// The car yard's screen put together from its layouts: the panel
// (ui/main_panel.json) with its twelve slots (ui/car_port.json, on a 4 × 3
// grid), the drag picture and its contacts, the tutorial on the guide
// highlight mask, the floating gold label and merge effect
// (ui/gold_item.json, ui/merge_effect.json), and the toast layer. The panel
// starts hidden; it shows itself once the tables are in.

namespace rt {
class World;
}

class MainPanel;

/// Null when the panel's layout can't be read (the reason is logged).
MainPanel* BuildYardScreen(rt::World& world);
