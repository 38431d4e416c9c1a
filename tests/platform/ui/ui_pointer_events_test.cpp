// Pointer events: which behaviour hears a touch, in what order, and which
// touches belong to the UI.
#include "platform/ui/pointer_event.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_system.hpp"
#include "support/ui_scene.hpp"

namespace {

using rt::Image;
using rt::Object;
using rt::PointerEvent;
using rt::Vec2;
using rt::testing::UiScene;

using Log = std::vector<std::string>;

// Writes "object:event" for each event it handles.
class Listener : public rt::Behaviour {
public:
    // Must be set before the first event, as Write uses it unchecked; Listen does so. Listeners in
    // a test share one log, which gives the order across objects.
    Log* log = nullptr;
    // Copies of this listener's own events, so an index here counts only what this listener heard,
    // not the lines of the shared log.
    std::vector<PointerEvent> events;

protected:
    void Write(const char* what, const PointerEvent& event) {
        log->push_back(GetObject().Name() + ":" + what);
        events.push_back(event);
    }
};

// Handles the whole set, so its log shows the full sequence of a touch.
class AllEvents : public Listener {
public:
    void OnPointerDown(const PointerEvent& e) override { Write("down", e); }
    void OnBeginDrag(const PointerEvent& e) override { Write("begin-drag", e); }
    void OnDrag(const PointerEvent& e) override { Write("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Write("end-drag", e); }
    void OnPointerUp(const PointerEvent& e) override { Write("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Write("click", e); }
};

// Like a button: presses and clicks, no drags.
class Pressable : public Listener {
public:
    void OnPointerDown(const PointerEvent& e) override { Write("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Write("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Write("click", e); }
};

// Like a scroll view: drags only.
class Draggable : public Listener {
public:
    void OnBeginDrag(const PointerEvent& e) override { Write("begin-drag", e); }
    void OnDrag(const PointerEvent& e) override { Write("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Write("end-drag", e); }
};

// Leaves presses unhandled, so they can go on to a handler further up while the click stops here.
class ClickOnly : public Listener {
public:
    void OnPointerClick(const PointerEvent& e) override { Write("click", e); }
};

class Swallower : public Listener {
public:
    void OnPointerDown(const PointerEvent& e) override {
        Write("down, used", e);
        // Marks the event used after writing it, so the log still shows that it arrived.
        e.Use();
    }
};

class UiPointerEventsTest : public ::testing::Test {
protected:
    // Adds a listener and connects it to the log. The reference returned lets a test read the
    // recorded events or disable the listener.
    template <class T>
    T& Listen(Object& object) {
        T& listener = object.AddComponent<T>();
        listener.log = &log;
        return listener;
    }

    UiScene scene;
    Log log;
    // The card holds the icon; the button stands apart.
    Object& card = scene.Panel("card", {0, 0}, {400, 400}).GetObject();
    // Centred on the card, so a touch at (0, 0) lies over both. The button spans 550 to 650
    // upwards, well clear of the card's edge at 200.
    Object& icon = scene.Panel("icon", {0, 0}, {100, 100}, &card).GetObject();
    Object& button = scene.Panel("button", {0, 600}, {300, 100}).GetObject();
};

TEST_F(UiPointerEventsTest, ATapIsDownUpAndClick) {
    Listen<AllEvents>(icon);
    scene.Tap({0, 0});
    EXPECT_EQ(log, (Log{"icon:down", "icon:up", "icon:click"}));
}

TEST_F(UiPointerEventsTest, AWobbleWithinTheThresholdIsStillAClick) {
    Listen<AllEvents>(icon);
    scene.Press({0, 0});
    // About 6.4 units from the press, the root of 16 + 25, which stays under the drag threshold.
    scene.MoveTo({4, 5});
    scene.Release({4, 5});
    EXPECT_EQ(log, (Log{"icon:down", "icon:up", "icon:click"}));
}

TEST_F(UiPointerEventsTest, ADragPastTheThresholdIsNoClick) {
    auto& listener = Listen<AllEvents>(icon);
    scene.Press({0, 0});
    scene.MoveTo({0, 30});
    scene.MoveTo({0, 60});
    scene.Release({0, 60});
    // The first move passes the threshold and gives both the begin and a drag; the second gives
    // one more drag. The lift sends up before end-drag, and no click follows.
    EXPECT_EQ(log, (Log{"icon:down", "icon:begin-drag", "icon:drag", "icon:drag", "icon:up", "icon:end-drag"}));
    // Down, begin-drag and the first drag come before it, at 0 to 2.
    const PointerEvent& secondDrag = listener.events[3];
    EXPECT_TRUE(secondDrag.dragging);
    EXPECT_EQ(secondDrag.dragged, &icon);
    // The step since the last move, 60 - 30, not the 60 since the press.
    EXPECT_EQ(secondDrag.delta, (Vec2{0, 30}));
    EXPECT_EQ(secondDrag.pressPosition, scene.Screen({0, 0}));
    EXPECT_EQ(secondDrag.position, scene.Screen({0, 60}));
}

TEST_F(UiPointerEventsTest, EachEventGoesToTheNearestHandlerUpTheHierarchy) {
    auto& onCard = Listen<AllEvents>(card);
    Listen<ClickOnly>(icon);
    scene.Tap({0, 0});
    // The icon's listener has no down or up, so those climb to the card, while the click finds its
    // handler on the icon.
    EXPECT_EQ(log, (Log{"card:down", "card:up", "icon:click"}));
    // The card hears the event, yet it still names the icon as the element under the touch.
    EXPECT_EQ(onCard.events[0].pressed, &icon);
    EXPECT_EQ(onCard.events[0].hit, &icon);
}

TEST_F(UiPointerEventsTest, ADragKeepsGoingToItsHandlerWhereverTheTouchGoes) {
    Listen<AllEvents>(icon);
    Listen<AllEvents>(button);
    scene.Press({0, 0});
    scene.MoveTo({0, 600});  // over the button
    scene.Release({0, 600});
    // The drag and the up stay with the icon although the finger is over the button, which hears
    // nothing.
    EXPECT_EQ(log, (Log{"icon:down", "icon:begin-drag", "icon:drag", "icon:up", "icon:end-drag"}));
}

TEST_F(UiPointerEventsTest, LiftingOverAnotherElementIsNoClick) {
    Listen<Pressable>(icon);
    Listen<Pressable>(button);
    scene.ui.SetDragThreshold(1e4f);  // so that only where it lifts counts
    scene.Press({0, 0});
    scene.MoveTo({0, 600});
    scene.Release({0, 600});
    // The up goes to the element that was pressed. The button hears neither an up nor a click, as
    // the press didn't start there.
    EXPECT_EQ(log, (Log{"icon:down", "icon:up"}));
}

TEST_F(UiPointerEventsTest, APressableInADraggableLetsGoWhenTheDragBegins) {
    Listen<Draggable>(card);
    Listen<Pressable>(icon);
    scene.Press({0, 0});
    scene.MoveTo({0, 40});
    scene.Release({0, 40});
    // The icon gets its up as soon as the card's drag begins, before the first drag event. The
    // release then ends the drag without a second up or a click.
    EXPECT_EQ(log, (Log{"icon:down", "card:begin-drag", "icon:up", "card:drag", "card:end-drag"}));
}

TEST_F(UiPointerEventsTest, ACancelledTouchLiftsWithoutAClick) {
    Listen<AllEvents>(icon);
    scene.Press({0, 0});
    // The cancel is heard in the next frame as an up without a click.
    scene.input.CancelAllTouches();
    scene.Frame();
    EXPECT_EQ(log, (Log{"icon:down", "icon:up"}));
}

TEST_F(UiPointerEventsTest, AUsedEventGoesNoFurtherOnItsObject) {
    Listen<Swallower>(icon);
    Listen<AllEvents>(icon);
    scene.Tap({0, 0});
    // The first listener added hears the down first and uses it up, so the second misses it. Using
    // one event doesn't affect later ones: up and click still arrive.
    EXPECT_EQ(log, (Log{"icon:down, used", "icon:up", "icon:click"}));
}

TEST_F(UiPointerEventsTest, TwoFingersClickTwoButtonsAtOnce) {
    Listen<Pressable>(icon);
    Listen<Pressable>(button);
    // Both touches go in before one frame. Each finger keeps its own press, and on release the
    // first finger's up and click come before the second's.
    scene.input.InjectTouch(1, scene.Screen({0, 0}), true);
    scene.input.InjectTouch(2, scene.Screen({0, 600}), true);
    scene.Frame();
    scene.input.InjectTouch(1, scene.Screen({0, 0}), false);
    scene.input.InjectTouch(2, scene.Screen({0, 600}), false);
    scene.Frame();
    EXPECT_EQ(log, (Log{"icon:down", "button:down", "icon:up", "icon:click", "button:up", "button:click"}));
}

TEST_F(UiPointerEventsTest, ADisabledHandlerHearsNothingAndTheNextOneUpDoes) {
    Listen<AllEvents>(card);
    // Only the listener is disabled. The icon can still be hit, and the search for a handler moves
    // on to the card.
    Listen<AllEvents>(icon).SetEnabled(false);
    scene.Tap({0, 0});
    EXPECT_EQ(log, (Log{"card:down", "card:up", "card:click"}));
}

// What the race's touch controls see in their Update.
class OverUiProbe : public rt::Behaviour {
public:
    std::vector<bool> seen;
    void Update() override {
        // Frames without a touch add nothing, so seen has one entry for each update that found a
        // touch.
        const auto& touches = rt::Input::Of(GetWorld()).Touches();
        if (!touches.empty()) seen.push_back(rt::UiSystem::Of(GetWorld()).IsPointerOverUI(touches[0].fingerId));
    }
};

TEST_F(UiPointerEventsTest, ATouchThatStartedOverTheUiIsTheUisForItsWholeLife) {
    auto& probe = scene.world.CreateObject("race input").AddComponent<OverUiProbe>();
    scene.Press({0, 600});   // on the button
    scene.MoveTo({0, -800});  // off every element
    scene.Release({0, -800});
    // One entry each for the press, move and release frames: the touch still counts as the UI's in
    // the frame where it lifts, and is forgotten a frame later.
    EXPECT_EQ(probe.seen, (std::vector<bool>{true, true, true}));
    scene.Frame();
    EXPECT_FALSE(scene.ui.IsPointerOverUI(1));
}

TEST_F(UiPointerEventsTest, ATouchThatStartedOnEmptyScreenIsNeverTheUis) {
    auto& probe = scene.world.CreateObject("race input").AddComponent<OverUiProbe>();
    scene.Press({0, -800});
    scene.MoveTo({0, 600});  // onto the button
    scene.Release({0, 600});
    // Where the touch began decides, so moving onto the button changes nothing.
    EXPECT_EQ(probe.seen, (std::vector<bool>{false, false, false}));
}

TEST_F(UiPointerEventsTest, ATouchOverUiStaysSoWhenItsElementGoesAway) {
    scene.Press({0, 600});
    // Destroyed while the finger is still down. The pressed element becomes null instead of
    // dangling, but the touch stays the UI's and so doesn't pass to the game halfway through.
    scene.world.Destroy(button);
    scene.Frame();
    EXPECT_TRUE(scene.ui.IsPointerOverUI(1));
    EXPECT_EQ(scene.ui.PressedElement(1), nullptr);
    // A finger that never touched the screen isn't over the UI.
    EXPECT_FALSE(scene.ui.IsPointerOverUI(7));
}

}  // namespace
