// Which two triangles of a mesh are one upright region of a texture, drawn as
// a copy, or one upright rectangle of plain colour, drawn as a fill.
#include "platform/render/mesh_quads.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui_mesh.hpp"

namespace rt::testing {
namespace {

// Checks when six indices of a UI mesh can become a texture copy or a plain fill, and when they
// must stay triangles. ImageMesh builds one accepted rectangle and QuadOf asks about its first six
// indices. The parameterised test spoils a fresh mesh in one way per case and expects no quad. The
// fill tests put the same question to FilledRectOf with untextured meshes.
constexpr Vec2 kTexture{200, 100};
constexpr Color kTint{1, 0.5f, 0.25f, 0.75f};

// A 40 × 20 rectangle at (10, 30) showing the texture's right half, as a UI image lays it.
UiMesh ImageMesh() {
    UiMesh mesh;
    mesh.AddRect({10, 30, 40, 20}, kTint, {0.5f, 0, 0.5f, 1});
    return mesh;
}

std::optional<TexturedQuad> QuadOf(const UiMesh& mesh) {
    // first<6> needs at least six indices in the mesh; with fewer, the behaviour is undefined.
    return TexturedQuadOf(mesh.vertices, std::span(mesh.indices).first<6>(), kTexture);
}

TEST(TexturedQuadTest, AnImagesRectangleIsItsRegionOnItsCorners) {
    const std::optional<TexturedQuad> quad = QuadOf(ImageMesh());
    ASSERT_TRUE(quad);
    // Texture coordinates scale by the texture's size: 0.5 × 200 = 100 for x and for width, 1 ×
    // 100 = 100 for height.
    EXPECT_EQ(quad->source, (RectF{100, 0, 100, 100}));
    EXPECT_EQ(quad->corners, (std::array<Vec2, 4>{Vec2{10, 30}, Vec2{50, 30}, Vec2{50, 50}, Vec2{10, 50}}));
    EXPECT_EQ(quad->tint, kTint);
}

struct Spoiled {
    std::string name;
    std::function<void(UiMesh&)> spoil;
};

class TexturedQuadSpoiledTest : public ::testing::TestWithParam<Spoiled> {};

INSTANTIATE_TEST_SUITE_P(
    Triangles, TexturedQuadSpoiledTest,
    ::testing::Values(Spoiled{"CornersOfTwoColours", [](UiMesh& m) { m.vertices[2].color = Color::White(); }},
                      Spoiled{"ATextureRunningDownIt", [](UiMesh& m) { std::swap(m.vertices[1].uv, m.vertices[3].uv); }},
                      Spoiled{"AMirroredRegion", [](UiMesh& m) {
                                  // Trading both pairs turns the region over top to bottom while
                                  // its sides stay along the axes.
                                  std::swap(m.vertices[0].uv, m.vertices[3].uv);
                                  std::swap(m.vertices[1].uv, m.vertices[2].uv);
                              }},
                      Spoiled{"TrianglesNotSharingTheirSide", [](UiMesh& m) { m.indices = {0, 1, 2, 1, 3, 2}; }},
                      Spoiled{"AnIndexPastTheVertices", [](UiMesh& m) { m.indices[4] = 9; }}),
    [](const ::testing::TestParamInfo<Spoiled>& spoiled) { return spoiled.param.name; });

TEST_P(TexturedQuadSpoiledTest, IsLeftAsTriangles) {
    UiMesh mesh = ImageMesh();
    GetParam().spoil(mesh);
    EXPECT_FALSE(QuadOf(mesh));
}

TEST(FilledRectTest, AnUprightPlainQuadFillsThePixelsItsTrianglesCover) {
    UiMesh mesh;
    mesh.AddRect({10.4f, 30.6f, 40, 19.8f}, kTint);
    const std::optional<FilledRect> rect = FilledRectOf(mesh.vertices, std::span(mesh.indices).first<6>());
    ASSERT_TRUE(rect);
    // x runs from 10.4 to 50.4, so centres 10.5 to 49.5 lie inside, 40 columns; y runs from 30.6
    // to 50.4, so centres 31.5 to 49.5, 19 rows.
    EXPECT_EQ(rect->pixels, (RectF{10, 31, 40, 19})) << "edges at pixel centres' reach";
    EXPECT_EQ(rect->color, kTint);
}

TEST(FilledRectTest, ATurnedQuadIsLeftAsTriangles) {
    UiMesh mesh;
    // A diamond with four diagonal sides; filling its 20 × 20 bounding box would cover twice its
    // area.
    mesh.AddQuad({Vec2{0, 10}, Vec2{10, 20}, Vec2{20, 10}, Vec2{10, 0}}, kTint, {});
    EXPECT_FALSE(FilledRectOf(mesh.vertices, std::span(mesh.indices).first<6>()));
}

}  // namespace
}  // namespace rt::testing
