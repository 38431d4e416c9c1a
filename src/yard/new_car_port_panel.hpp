#pragma once
// A plain notice that the yard has more parking space. The game does not
// open it today; it is kept ready for the yard's growth.

#include "foundation/base_behaviour.hpp"

namespace rt {
class Object;
class World;
}  // namespace rt

class NewCarPortPanel : public Quorvane::BaseBehaviour {
public:
    void Show();
    void OnClickOK();
    void OnClickClose();
};

/// The notice from ui/new_car_port_panel.json under `parent`, hidden; null when the layout cannot be read.
NewCarPortPanel* BuildNewCarPortPanel(rt::World& world, rt::Object* parent);
