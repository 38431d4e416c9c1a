#pragma once
// A group over a subtree of the UI: its alpha fades everything below it, and
// it can make the widgets below it ignore input (interactable) or let
// touches pass through all of it (blocksRaycasts). Groups nest: alphas
// multiply and either switch turned off anywhere above holds below, unless
// a group ignores the groups above it and starts afresh.
//
// A non-interactable group still catches touches (its elements stay in the
// way); it is the buttons and fields below it that stop reacting. Hide a
// panel from touches with blocksRaycasts off.

#include "platform/core/behaviour.hpp"

namespace rt {

class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

/// What the groups above an element (and on it) allow it, combined.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// This state carried onto an object: combined with its group, if it has an enabled one.
    GroupState Entering(const Object& object) const;
    /// The state of an element, from the groups up its hierarchy.
    static GroupState Of(const Object& element);
};

}  // namespace rt
