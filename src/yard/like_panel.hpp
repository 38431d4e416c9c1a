#pragma once
// The rating request that follows some new cars: the like button opens the
// game's page in the platform's store (services/store_page.hpp) and closes
// the request; the close button only closes it.

#include "foundation/base_behaviour.hpp"

namespace rt {
class Object;
class World;
}  // namespace rt

class LikePanel : public Quorvane::BaseBehaviour {
public:
    static constexpr float kAnimSeconds = 0.3f;

    void Show();
    void OnClickLike();
    void OnClickClose();
    /// The close animation ended: the panel hides.
    void OutFinsh();

private:
    /// False once a button was pressed, so a second tap opens no second page.
    bool open_ = false;
};

/// The request from ui/like_panel.json under `parent`, hidden; null when the layout cannot be read.
LikePanel* BuildLikePanel(rt::World& world, rt::Object* parent);
