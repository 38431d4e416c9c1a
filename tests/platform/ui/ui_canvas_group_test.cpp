// Canvas groups: what the groups above an element allow it.
#include "platform/ui/canvas_group.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "support/ui_scene.hpp"

namespace {

using rt::CanvasGroup;
using rt::GroupState;
using rt::Object;
using rt::testing::UiScene;

// Checks the alpha, interactable and raycast-blocking values that nested groups combine to. The
// table's rows arrange two groups through a callback, and one loop runs them all: it builds a
// panel, a row inside it and a label inside that, puts a group on the panel and another on the
// row, then reads the state at the label. The label has no group of its own, so what it reports
// comes from above it.
struct GroupCase {
    const char* label;
    std::function<void(CanvasGroup& outer, CanvasGroup& inner)> arrange;
    // Written as alpha, interactable, blocksRaycasts: {1, false, true} is full alpha, no
    // interaction, raycasts still blocked.
    GroupState expected;
};

TEST(UiCanvasGroupTest, NestedGroupsCombine) {
    const GroupCase cases[] = {
        {"untouched groups", [](CanvasGroup&, CanvasGroup&) {}, {1, true, true}},
        {"alphas multiply",
         [](CanvasGroup& outer, CanvasGroup& inner) {
             // 0.5 × 0.4 = 0.2, which neither group would give alone.
             outer.SetAlpha(0.5f);
             inner.SetAlpha(0.4f);
         },
         {0.2f, true, true}},
        {"an outer switch holds below",
         [](CanvasGroup& outer, CanvasGroup&) {
             outer.SetInteractable(false);
             outer.SetBlocksRaycasts(false);
         },
         {1, false, false}},
        {"an inner switch holds for itself", [](CanvasGroup&, CanvasGroup& inner) { inner.SetInteractable(false); },
         {1, false, true}},
        {"ignoring the groups above starts afresh",
         [](CanvasGroup& outer, CanvasGroup& inner) {
             // Zero would wipe out any product, so 0.8 can only come from leaving the outer group
             // out.
             outer.SetAlpha(0);
             outer.SetInteractable(false);
             inner.SetAlpha(0.8f);
             inner.SetIgnoreParentGroups(true);
         },
         {0.8f, true, true}},
        {"a disabled group counts for nothing",
         [](CanvasGroup& outer, CanvasGroup&) {
             outer.SetAlpha(0.1f);
             outer.SetInteractable(false);
             // The group still holds 0.1 and its switch, but neither reaches the label.
             outer.SetEnabled(false);
         },
         {1, true, true}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new scene per row keeps one row's groups out of the next.
        UiScene scene;
        Object& panel = scene.Element("panel", {0, 0}, {500, 500});
        Object& row = scene.Element("row", {0, 0}, {400, 100}, &panel);
        Object& label = scene.Element("label", {0, 0}, {100, 50}, &row);
        c.arrange(panel.AddComponent<CanvasGroup>(), row.AddComponent<CanvasGroup>());
        const GroupState state = GroupState::Of(label);
        EXPECT_FLOAT_EQ(state.alpha, c.expected.alpha);
        EXPECT_EQ(state.interactable, c.expected.interactable);
        EXPECT_EQ(state.blocksRaycasts, c.expected.blocksRaycasts);
    }
}

}  // namespace
