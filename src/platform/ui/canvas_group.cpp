/*
 * Combines the enabled groups on an element and its ancestors into one state, folding from the
 * root down.
 */
#include "platform/ui/canvas_group.hpp"

#include <vector>

#include "platform/core/object.hpp"

namespace rt {
namespace {

const CanvasGroup* EnabledGroup(const Object& object) {
    const auto* group = object.GetComponent<CanvasGroup>();
    return group && group->Enabled() ? group : nullptr;
}

}  // namespace

GroupState GroupState::Entering(const Object& object) const {
    const CanvasGroup* group = EnabledGroup(object);
    if (!group) return *this;
    const GroupState own{group->Alpha(), group->Interactable(), group->BlocksRaycasts()};
    if (group->IgnoreParentGroups()) return own;
    return {alpha * own.alpha, interactable && own.interactable, blocksRaycasts && own.blocksRaycasts};
}

GroupState GroupState::Of(const Object& element) {
    std::vector<const Object*> chain;
    for (const Object* o = &element; o; o = o->Parent()) chain.push_back(o);
    GroupState state;
    // Root first, since a group that ignores its parents discards what has gathered so far: alphas
    // 0.5 and 0.5 give 0.25, but 0.5 if the lower one ignores parents.
    for (auto o = chain.rbegin(); o != chain.rend(); ++o) state = state.Entering(**o);
    return state;
}

}  // namespace rt
