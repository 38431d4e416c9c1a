#pragma once
// The yard's short messages ("No free parking space..."): each toast shows
// on a canvas of its own above every yard screen, drifts up a little and is
// gone after a second and a half. Several can be up at once; a newer one
// shows in front. Toasts never catch touches.

#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/template.hpp"

class TopTips : public rt::Behaviour {
public:
    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kDriftUp = 90;

    /// One toast; its child "Text" carries the message.
    rt::Template tipsItem;

    void ShowTips(std::string content);
    /// The toast after `seconds` of real time (also while the game is frozen).
    void ShowTipsLater(std::string content, float seconds);
};

/// The toast layer, from ui/top_tips.json and ui/top_tip.json.
TopTips& BuildTopTips(rt::World& world);
