// The tutorial's guide mask: its mesh round the hole, following the
// highlighted control, letting touches through only inside it, recolouring.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/button.hpp"
#include "platform/render/graphics.hpp"
#include "platform/core/tweens.hpp"
#include "screens/guide_highlight_mask.hpp"
#include "support/scoped_env.hpp"
#include "support/ui_scene.hpp"

namespace {

using rt::Vec2;

// A screen of the reference size, one canvas unit to the pixel, drawn by a
// small headless device so that the mesh is built in the frame's drawing.
class GuideMaskTest : public ::testing::Test {
protected:
    // Stretches the mask over the whole canvas and points it at the control, so a test that adds
    // nothing starts with a 200 × 100 hole in the middle of the screen. The control's button
    // counts its clicks, which is how a test sees that a touch went through.
    GuideMaskTest() {
        rt::RectTransform& rect = mask.GetRectTransform();
        rect.StretchToParent();
        mask.SetArrow(&rt::RectTransform::Of(control.GetObject()));
        control.GetObject().AddComponent<rt::Button>().onClick.AddUnowned([this] { ++controlClicks; });
    }

    /// The mask with its own placement, the control at a place and size.
    void Place(Vec2 maskSize, Vec2 maskPivot, Vec2 holeAt, Vec2 holeSize) {
        rt::RectTransform& rect = mask.GetRectTransform();
        // With both anchors on one point, the size delta below is the mask's own size, and the
        // anchored position of zero puts its pivot in the middle of the canvas.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot(maskPivot);
        rect.SetSizeDelta(maskSize);
        rect.SetAnchoredPosition({});
        MoveControl(holeAt, holeSize);
    }
    void MoveControl(Vec2 at, Vec2 size) {
        rt::RectTransform& rect = rt::RectTransform::Of(control.GetObject());
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
    }
    std::vector<Vec2> MeshPositions() {
        std::vector<Vec2> positions;
        for (const rt::Vertex& v : mask.Mesh().vertices) positions.push_back(v.position);
        return positions;
    }

    // Members are built in this order and destroyed in reverse. The video driver has to be chosen
    // before the device is created, and the device has to be current before the scene and mask
    // that draw through it; it also outlives them.
    rt::testing::ScopedEnv videoDriver_{"SDL_VIDEODRIVER", "offscreen"};
    std::unique_ptr<rt::Graphics> graphics_ = [] {
        // A tenth of the 1080 × 1920 reference each way. The expected vertices stay in canvas
        // units, whatever the size of the device.
        auto device = rt::Graphics::CreateHeadless(108, 192);
        rt::Graphics::SetCurrent(device.get());
        return device;
    }();
    rt::testing::UiScene scene;
    rt::Image& control = scene.Panel("Play", {0, 0}, {200, 100});
    rt::Image& elsewhere = scene.Panel("Quit", {0, 600}, {200, 100});
    // Created after both panels and hit before them: a touch reaches a panel only where the mask
    // lets it through.
    GuideHighlightMask& mask = scene.world.CreateObject("Mask", &scene.canvasObject).AddComponent<GuideHighlightMask>();
    int controlClicks = 0;
};

// The sixteen vertices are four bands in the order left, top, right, bottom, each going clockwise
// from its lower-left corner. Left and right run the full height, while top and bottom are only as
// wide as the hole, so no two bands overlap.
struct MeshCase {
    const char* what;
    Vec2 maskSize, maskPivot, holeAt, holeSize;
    std::array<Vec2, 16> vertices;
};

class GuideMaskMeshTest : public GuideMaskTest, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(GuideMaskMeshTest, BandsTileTheRectRoundTheHole) {
    const MeshCase& c = GetParam();
    Place(c.maskSize, c.maskPivot, c.holeAt, c.holeSize);
    scene.Frame();
    EXPECT_EQ(MeshPositions(), std::vector<Vec2>(c.vertices.begin(), c.vertices.end()));
}

// The hole's edges are its centre plus and minus half its size. In PivotInTheCorner, (100, 50)
// with 40 × 20 gives x 80..120 and y 40..60 inside a rect running from (0, 0) to (400, 200). In
// HolePastTheEdge the hole spans x 170..210 while the rect ends at 200, so the right band runs
// from 210 back to 200.
INSTANTIATE_TEST_SUITE_P(
    Geometry, GuideMaskMeshTest,
    ::testing::Values(
        // The whole reference screen, centred, round a 200 × 100 hole in its middle.
        MeshCase{"WholeScreen", {1080, 1920}, {0.5f, 0.5f}, {0, 0}, {200, 100},
                 {{{-540, -960}, {-540, 960}, {-100, 960}, {-100, -960},
                   {-100, 50}, {-100, 960}, {100, 960}, {100, 50},
                   {100, -960}, {100, 960}, {540, 960}, {540, -960},
                   {-100, -960}, {-100, -50}, {100, -50}, {100, -960}}}},
        // Local space starts at the pivot: here the lower-left corner.
        MeshCase{"PivotInTheCorner", {400, 200}, {0, 0}, {100, 50}, {40, 20},
                 {{{0, 0}, {0, 200}, {80, 200}, {80, 0},
                   {80, 60}, {80, 200}, {120, 200}, {120, 60},
                   {120, 0}, {120, 200}, {400, 200}, {400, 0},
                   {80, 0}, {80, 40}, {120, 40}, {120, 0}}}},
        // A hole past the right edge is not cut: the right band turns inside out.
        MeshCase{"HolePastTheEdge", {400, 200}, {0.5f, 0.5f}, {190, 0}, {40, 40},
                 {{{-200, -100}, {-200, 100}, {170, 100}, {170, -100},
                   {170, 20}, {170, 100}, {210, 100}, {210, 20},
                   {210, -100}, {210, 100}, {200, 100}, {200, -100},
                   {170, -100}, {170, -20}, {210, -20}, {210, -100}}}}),
    [](const ::testing::TestParamInfo<MeshCase>& param) { return std::string(param.param.what); });

TEST_F(GuideMaskTest, EachBandIsTwoTrianglesAndTheHoleNone) {
    scene.Frame();
    std::vector<int> expected;
    // Each band's quad is split along the diagonal from its first to its third vertex: the second
    // band, k = 4, gives 4, 5, 6 and 6, 7, 4. That makes 24 indices in all, with none spanning the
    // hole.
    for (int k = 0; k < 16; k += 4) expected.insert(expected.end(), {k, k + 1, k + 2, k + 2, k + 3, k});
    EXPECT_EQ(mask.Mesh().indices, expected);
}

TEST_F(GuideMaskTest, MovingTheControlRebuildsTheMeshInTheSameFrameAndStillnessDoesNot) {
    scene.Frame();
    // Counted after a first frame, so that the initial build is not mistaken for one caused by the
    // move.
    const int built = mask.MeshBuildCount();
    MoveControl({1, 0}, {200, 100});
    scene.Frame();
    EXPECT_EQ(mask.MeshBuildCount(), built + 1);
    EXPECT_EQ(mask.Center(), Vec2(1, 0));
    // Vertex 2 is the left band's upper-right corner: the hole's left edge moved from -100 to -99,
    // at the mask's top.
    EXPECT_EQ(mask.Mesh().vertices[2].position, Vec2(-99, 960));
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(mask.MeshBuildCount(), built + 1);
}

TEST_F(GuideMaskTest, ATweenMovingTheControlIsFollowedInTheFrameItMoves) {
    scene.Frame();
    rt::Object& play = control.GetObject();
    rt::Tweens::Of(scene.world).MoveToLocal(play, {300, 0, 0}, 0.5f);
    for (int frame = 0; frame < 5; ++frame) {
        const int built = mask.MeshBuildCount();
        const Vec2 before = rt::RectTransform::Of(play).AnchoredPosition();
        scene.Frame();
        const Vec2 after = rt::RectTransform::Of(play).AnchoredPosition();
        EXPECT_EQ(mask.Center(), after) << "frame " << frame;
        // A rebuild is expected only in frames where the control really moved, so a frame in which
        // the tween has not yet shifted it must leave the count alone.
        EXPECT_EQ(mask.MeshBuildCount(), built + (after == before ? 0 : 1)) << "frame " << frame;
    }
    EXPECT_GT(mask.Center().x, 0) << "the tween moved it";
}

TEST_F(GuideMaskTest, ResizingTheControlResizesTheHole) {
    MoveControl({0, 0}, {300, 80});
    scene.Frame();
    EXPECT_EQ(mask.Size(), Vec2(300, 80));
    // Vertex 4 is the top band's lower-left corner, which is the hole's upper-left: half of 300 ×
    // 80 gives (-150, 40).
    EXPECT_EQ(mask.Mesh().vertices[4].position, Vec2(-150, 40));
}

TEST_F(GuideMaskTest, TouchesReachTheControlOnlyThroughTheHole) {
    scene.Frame();
    struct Touch {
        const char* where;
        Vec2 at;
        bool reachesControl;
    };
    // The control spans x -100..100 and y -50..50.
    const Touch touches[] = {
        {"centre", {0, 0}, true},          {"just inside the lower-left corner", {-99, -49}, true},
        {"one unit left", {-101, 0}, false}, {"one unit right", {101, 0}, false},
        {"one unit above", {0, 51}, false}, {"one unit below", {0, -51}, false},
    };
    int expectedClicks = 0;
    for (const Touch& touch : touches) {
        rt::Graphic* hit = scene.ui.Raycast(scene.Screen(touch.at));
        // Outside the hole the touch has to hit the mask itself, not merely miss the control;
        // otherwise whatever lies below could still take it.
        EXPECT_EQ(hit, touch.reachesControl ? static_cast<rt::Graphic*>(&control) : &mask) << touch.where;
        scene.Tap(touch.at);
        expectedClicks += touch.reachesControl ? 1 : 0;
        EXPECT_EQ(controlClicks, expectedClicks) << touch.where;
    }
}

TEST_F(GuideMaskTest, ControlsOutsideTheHoleCannotBePressed) {
    int quitClicks = 0;
    elsewhere.GetObject().AddComponent<rt::Button>().onClick.AddUnowned([&quitClicks] { ++quitClicks; });
    scene.Frame();
    // The middle of the Quit panel, which lies well outside the hole.
    scene.Tap({0, 600});
    EXPECT_EQ(quitClicks, 0);
    EXPECT_EQ(scene.ui.Raycast(scene.Screen({0, 600})), &mask);
}

TEST_F(GuideMaskTest, WithoutAControlTheHoleStaysAndEveryTouchIsCaught) {
    // No frame has run since the constructor, so the control has not been measured yet: the 100 ×
    // 100 hole expected below is the mask's starting one, not the control's 200 × 100. Even a
    // touch in the middle of that hole is caught while there is no control.
    mask.SetArrow(nullptr);
    MoveControl({300, 300}, {50, 50});
    scene.Frame();
    EXPECT_EQ(mask.Center(), Vec2(0, 0));
    EXPECT_EQ(mask.Size(), Vec2(100, 100));
    EXPECT_EQ(scene.ui.Raycast(scene.Screen({0, 0})), &mask);
}

TEST_F(GuideMaskTest, ANewColourRecoloursAllSixteenVertices) {
    // Draws once in the old colour, so that the second frame has to replace colours already in the
    // mesh.
    scene.Frame();
    const rt::Color tint{0, 0, 0, 0.7f};
    mask.SetColor(tint);
    scene.Frame();
    // Without this an empty mesh would pass, since the loop below would check nothing.
    ASSERT_EQ(mask.Mesh().vertices.size(), 16u);
    for (const rt::Vertex& v : mask.Mesh().vertices) EXPECT_EQ(v.color, tint);
}

}  // namespace
