// Custom graphics: their own mesh, rebuilt only when it changes, and their
// own raycast filter.
#include "platform/ui/graphic.hpp"

#include <gtest/gtest.h>

#include "ui_drawing_fixture.hpp"

namespace rt::testing {
namespace {

// A frame round a square hole of `hole` units at its centre; touches in the hole go through.
class FrameGraphic : public Graphic {
public:
    // A plain field: writing it marks nothing dirty, so once a mesh has been built
    // SetVerticesDirty must follow a change.
    float hole = 100;

    bool IsRaycastLocationValid(Vec2 screenPoint) const override {
        const Vec2 local = GetRectTransform().ScreenPointToLocal(screenPoint);
        // A point belongs to the frame when it is at least half the hole away on either axis. With
        // a hole of 100, (60, 0) counts and (0, 0) doesn't. The outer edge isn't tested here:
        // (600, 0) passes too, and the raycast has to reject it by the rect.
        return std::abs(local.x) >= hole / 2 || std::abs(local.y) >= hole / 2;
    }

protected:
    void PopulateMesh(UiMesh& mesh) const override {
        const RectF outer = GetRectTransform().Rect();
        const float h = hole / 2, left = outer.x, right = outer.x + outer.w, bottom = outer.y, top = outer.y + outer.h;
        // Two full-height strips left and right, then two pieces that fill the hole's width above
        // and below it, so nothing overlaps. For a centred 1000-unit rect and a hole of 100, the
        // left strip starts at -500 and is -50 + 500 = 450 wide. The hole must fit inside the
        // rect, or these widths turn negative.
        mesh.AddRect({left, bottom, -h - left, outer.h}, GetColor());
        mesh.AddRect({h, bottom, right - h, outer.h}, GetColor());
        mesh.AddRect({-h, h, hole, top - h}, GetColor());
        mesh.AddRect({-h, bottom, hole, -h - bottom}, GetColor());
    }
};

class UiGraphicTest : public ::testing::Test {
protected:
    UiScene scene;
    Object& object = scene.Element("mask", {0, 0}, {1000, 1000});
    FrameGraphic& frame = object.AddComponent<FrameGraphic>();
};

TEST_F(UiGraphicTest, TheMeshIsBuiltOnceAndAgainOnlyWhenItChanges) {
    // Four rects of four vertices and six indices each.
    EXPECT_EQ(frame.Mesh().vertices.size(), 16u);
    EXPECT_EQ(frame.Mesh().indices.size(), 24u);
    EXPECT_EQ(frame.MeshBuildCount(), 1);

    // Position, scale and tint are applied outside the mesh, so none of them may cause a rebuild.
    object.SetLocalPosition({10, 20, 0});
    object.SetLocalScale({2, 2, 1});
    frame.SetTint({0.5f, 0.5f, 0.5f, 1});
    frame.SetColor(Color::White());  // unchanged
    frame.Mesh();
    EXPECT_EQ(frame.MeshBuildCount(), 1);

    frame.SetColor({1, 0, 0, 1});
    for (const Vertex& v : frame.Mesh().vertices) EXPECT_EQ(v.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(frame.MeshBuildCount(), 2);

    // The vertices depend on the rect, so a resize does rebuild: 800 units about the centre put
    // the left edge at -400.
    frame.GetRectTransform().SetSizeDelta({800, 800});
    EXPECT_FLOAT_EQ(frame.Mesh().vertices[0].position.x, -400);
    EXPECT_EQ(frame.MeshBuildCount(), 3);

    frame.hole = 200;
    frame.SetVerticesDirty();
    frame.Mesh();
    EXPECT_EQ(frame.MeshBuildCount(), 4);
}

TEST_F(UiGraphicTest, TheFilterLetsTouchesThroughTheHole) {
    Image& button = scene.Panel("button", {0, 0}, {80, 80});
    // The button was created after the frame and would lie above it; the frame has to be on top
    // for its filter to matter.
    object.SetAsLastSibling();
    EXPECT_EQ(scene.ui.Raycast(scene.Screen({0, 0})), &button);
    EXPECT_EQ(scene.ui.Raycast(scene.Screen({60, 0})), &frame);
    EXPECT_EQ(scene.ui.Raycast(scene.Screen({600, 0})), nullptr);  // outside the frame's rect
}

TEST_F(UiGraphicTest, AGraphicWithoutARectGetsTheDefaultOne) {
    // Made without the scene's helpers, so no size is set; 49 lies just inside the default
    // half-width of 50.
    Image& bare = scene.world.CreateObject("bare", &scene.canvasObject).AddComponent<Image>();
    EXPECT_EQ(scene.ui.Raycast(scene.Screen({49, 49})), &bare);
    EXPECT_EQ(bare.GetRectTransform().Size(), (Vec2{100, 100}));
}

class UiGraphicDrawingTest : public UiDrawingTest {
protected:
    Object& object = scene.Element("mask", {0, 0}, {1000, 1000});
    FrameGraphic& frame = object.AddComponent<FrameGraphic>();
};

TEST_F(UiGraphicDrawingTest, ItDrawsItsOwnMeshThroughItsTransform) {
    // The hole now ends at 200 and the frame at 500, so 150 is in the hole, 300 on the frame and
    // 600 beyond it.
    frame.hole = 400;
    Draw();
    EXPECT_LT(RedAt({0, 0}), 50);
    EXPECT_LT(RedAt({150, 150}), 50);
    EXPECT_GT(RedAt({300, 0}), 200);
    EXPECT_GT(RedAt({0, -300}), 200);
    EXPECT_LT(RedAt({0, 600}), 50);

    object.SetLocalScale({0.5f, 0.5f, 1});  // hole 200 units across, frame 500
    Draw();
    // The hole now ends at 100 and the frame at 250. The points at 160 and 300 have swapped sides
    // since the first drawing, which shows that the mesh follows the scale.
    EXPECT_LT(RedAt({50, 0}), 50);
    EXPECT_GT(RedAt({160, 0}), 200);
    EXPECT_LT(RedAt({300, 0}), 50);
}

}  // namespace
}  // namespace rt::testing
