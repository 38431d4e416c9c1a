// Cameras: the projection between the world and the screen, which cameras
// draw in which order, what they show and where they draw to.
#include "render_world_fixture.hpp"

#include <string>
#include <vector>

#include "platform/render/graphics.hpp"

namespace rt::testing {
namespace {

// Checks cameras in two settings: projection arithmetic in a world with no graphics device, and
// pixels read back from a drawn frame. The projection tests place a camera, convert points between
// world, screen and viewport, and compare them here component by component within a tolerance. The
// drawing tests arrange cameras and sprites through the RenderWorldTest fixture, call DrawFrame or
// Render, and then look at chosen pixels and often at the render system's counts for the frame.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The projection alone, on the screen a world without a device assumes (1080 × 1920).
class CameraProjectionTest : public ::testing::Test {
protected:
    CameraProjectionTest() {
        // The current device is not tied to a world, so one set elsewhere is removed here. The
        // members below are already built when this body runs.
        Graphics::SetCurrent(nullptr);
        object_.SetLocalPosition({0, 0, -10});
    }

    // Declaration order matters: the object is made in the world and the camera on the object, so
    // world_ must come first and outlive both references.
    World world_;
    Object& object_ = world_.CreateObject("camera");
    Camera& camera_ = object_.AddComponent<Camera>();
};

TEST_F(CameraProjectionTest, WithoutADeviceTheScreenIsThePortraitReference) {
    EXPECT_EQ(camera_.PixelSize(), Vec2(1080, 1920));
    EXPECT_FLOAT_EQ(camera_.Aspect(), 1080.0f / 1920.0f);
}

struct ProjectionCase {
    std::string name;
    Vec3 cameraPosition;
    float cameraRotation;
    float orthographicSize;
    Vec3 world;
    Vec3 screen;
};

class KnownProjectionTest : public CameraProjectionTest, public ::testing::WithParamInterface<ProjectionCase> {};

// The size is half the view's height: 5 gives 1920 / 10 = 192 pixels a unit, so half the width is
// 540 / 192 = 2.8125 units. A size of 2.5 gives 384 pixels a unit. Screen z is the world z minus
// the camera's, as 1 − (−10) = 11. With the camera turned 90 degrees its up points along −x, so
// (−5, 0) lands on the top edge.
INSTANTIATE_TEST_SUITE_P(
    Points, KnownProjectionTest,
    ::testing::Values(ProjectionCase{"CentreOfTheView", {0, 0, -10}, 0, 5, {0, 0, 0}, {540, 960, 10}},
                      ProjectionCase{"TopEdgeIsTheSizeAbove", {0, 0, -10}, 0, 5, {0, 5, 0}, {540, 1920, 10}},
                      ProjectionCase{"BottomLeftCorner", {0, 0, -10}, 0, 5, {-2.8125f, -5, 0}, {0, 0, 10}},
                      ProjectionCase{"FollowsTheCamera", {3, -2, -10}, 0, 5, {3, 3, 1}, {540, 1920, 11}},
                      ProjectionCase{"HalfTheSizeDoublesTheZoom", {0, 0, -10}, 0, 2.5f, {1, 0, 0}, {540 + 384, 960, 10}},
                      ProjectionCase{"TurnedCameraSeesTheWorldTurnedBack", {0, 0, -10}, 90, 5, {-5, 0, 0},
                                     {540, 1920, 10}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_P(KnownProjectionTest, MapsTheWorldPointToItsScreenPoint) {
    const ProjectionCase& c = GetParam();
    object_.SetLocalPosition(c.cameraPosition);
    object_.SetLocalRotation(c.cameraRotation);
    camera_.SetOrthographicSize(c.orthographicSize);
    ExpectNear(camera_.WorldToScreenPoint(c.world), c.screen);
    // The same pair is run backwards, so the screen point's z must carry the depth needed to
    // recover the world z.
    ExpectNear(camera_.ScreenToWorldPoint(c.screen), c.world);
}

TEST_F(CameraProjectionTest, ScreenAndViewportPointsComeBackToTheSameWorldPoint) {
    object_.SetLocalPosition({12.5f, -40, -10});
    object_.SetLocalRotation(-37);
    camera_.SetOrthographicSize(7.25f);
    for (Vec3 world : {Vec3{12.5f, -40, 0}, Vec3{0, 0, 0}, Vec3{20, -31, 4}, Vec3{-3.3f, 7.7f, -2}}) {
        ExpectNear(camera_.ScreenToWorldPoint(camera_.WorldToScreenPoint(world)), world);
        ExpectNear(camera_.ViewportToWorldPoint(camera_.WorldToViewportPoint(world)), world);
    }
    // Half way across and up, at distance 10 from a camera at z = −10, is the camera's own x and y
    // on the plane z = 0.
    ExpectNear(camera_.ViewportToWorldPoint({0.5f, 0.5f, 10}), {12.5f, -40, 0});
    ExpectNear(camera_.WorldToViewportPoint(camera_.ViewportToWorldPoint({1, 0, 3})), {1, 0, 3});
}

TEST_F(CameraProjectionTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);  // not tagged
    Object& second = world_.CreateObject("main");
    second.SetTag("MainCamera");
    Camera& main = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &main);
    EXPECT_EQ(Camera::Main(world_), &main);

    object_.SetTag("MainCamera");
    camera_.SetEnabled(false);
    camera_.SetEnabled(true);  // enabled again after the other: second in line
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &camera_);
    // The camera itself stays enabled; an inactive object is enough to take it out of the running.
    object_.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraProjectionTest, WithoutADeviceRenderingCostsNothing) {
    Object& sprite = world_.CreateObject("sprite");
    sprite.AddComponent<SpriteRenderer>().SetSprite(WhiteSprite());
    world_.RunFrames(3);
    // Camera and sprite are both enabled, so the zeros come from the missing device.
    EXPECT_EQ(RenderSystem::Of(world_).LastFrameStats().cameras, 0);
    EXPECT_EQ(RenderSystem::Of(world_).LastFrameStats().drawn, 0);
}

// ---- drawing ---------------------------------------------------------------

TEST_F(RenderWorldTest, TheDrawingAgreesWithWorldToScreenPoint) {
    Object& cameraObject = camera_.GetObject();
    cameraObject.SetLocalPosition({0.05f, 0.02f, -10});
    cameraObject.SetLocalRotation(30);
    const Vec2 spot{0.1f, -0.15f};
    AddSprite(SolidSprite("#ff0000", 4, 4), spot);
    DrawFrame();
    EXPECT_TRUE(PixelNear(PixelAtWorld(spot), kRed));
    // The 4 × 4 sprite reaches at most 2.8 pixels from its centre and 0.05 units is 5 pixels, so
    // both spots lie outside it however the view is turned.
    EXPECT_TRUE(PixelNear(PixelAtWorld(spot + Vec2{0.05f, 0}), kBlack));
    EXPECT_TRUE(PixelNear(PixelAtWorld(spot - Vec2{0, 0.05f}), kBlack));
}

TEST_F(RenderWorldTest, TheCameraShowsOnlyTheLayersOfItsMask) {
    SpriteRenderer& sprite = AddSprite(SolidSprite("#ff0000"));
    sprite.GetObject().SetLayer(5);
    camera_.SetCullingMask({~(1u << 5)});
    DrawFrame();
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), kBlack));
    EXPECT_EQ(RenderSystem::Of(world_).LastFrameStats().drawn, 0);
    // A renderer that the mask leaves out does not count as culled; that count is for ones outside
    // the view, as the next test shows.
    EXPECT_EQ(RenderSystem::Of(world_).LastFrameStats().culled, 0);

    camera_.SetCullingMask(LayerMask::Of(5));
    DrawFrame();
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), kRed));
}

TEST_F(RenderWorldTest, RenderersOutOfViewAreCulled) {
    AddSprite(SolidSprite("#ff0000"));
    SpriteRenderer& far = AddSprite(SolidSprite("#00ff00"), {3, 0, 0});
    DrawFrame();
    EXPECT_EQ(RenderSystem::Of(world_).LastFrameStats().drawn, 1);
    EXPECT_EQ(RenderSystem::Of(world_).LastFrameStats().culled, 1);

    far.GetObject().SetLocalPosition({0.4f, 0, 0});  // its left edge just inside the view
    DrawFrame();
    EXPECT_EQ(RenderSystem::Of(world_).LastFrameStats().drawn, 2);
    // The view ends at 0.32 units. A sprite 0.2 wide centred on 0.4 starts at 0.30, so it covers
    // the last two pixel columns, 62 and 63.
    EXPECT_TRUE(PixelNear(PixelAt(63, 32), kGreen));
}

struct DepthCase {
    std::string name;
    float overlayDepth;  // the main camera is at 0 and clears
    bool overlayShows;
};

class CameraDepthTest : public RenderWorldTest, public ::testing::WithParamInterface<DepthCase> {};

INSTANTIATE_TEST_SUITE_P(Depths, CameraDepthTest,
                         ::testing::Values(DepthCase{"DeeperDrawsLaterOverTheFirst", 1, true},
                                           DepthCase{"ShallowerDrawsFirstAndIsClearedAway", -1, false}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_P(CameraDepthTest, CamerasDrawInAscendingDepth) {
    constexpr int kOverlayLayer = 3;
    // The masks split the sprites: the main camera sees the red one and the overlay the green one,
    // so a green pixel means the overlay's drawing survived.
    camera_.SetCullingMask({~(1u << kOverlayLayer)});
    Camera& overlay = AddCamera("overlay", GetParam().overlayDepth);
    overlay.SetCullingMask(LayerMask::Of(kOverlayLayer));
    overlay.SetClearFlags(Camera::ClearFlags::Nothing);
    AddSprite(SolidSprite("#ff0000"), {-0.15f, 0, 0});
    AddSprite(SolidSprite("#00ff00"), {0.15f, 0, 0}).GetObject().SetLayer(kOverlayLayer);
    DrawFrame();

    EXPECT_EQ(RenderSystem::Of(world_).LastFrameStats().cameras, 2);
    EXPECT_TRUE(PixelNear(PixelAt(17, 32), kRed));
    // At depth −1 the overlay draws green first and the main camera's clear then wipes it to
    // black. Pixel 47 is 32 + 15, the green sprite's centre at 0.15 units.
    EXPECT_TRUE(PixelNear(PixelAt(47, 32), GetParam().overlayShows ? kGreen : kBlack));
}

TEST_F(RenderWorldTest, ACameraWithATargetDrawsIntoItNotOntoTheOutput) {
    G().Clear(Color{0, 0, 1});
    camera_.SetEnabled(false);
    Camera& snapshot = AddCamera("snapshot");
    const auto target = G().CreateRenderTarget(32, 16);
    ASSERT_NE(target, nullptr);
    snapshot.SetTargetTexture(target);
    snapshot.SetOrthographicSize(kPixelForPixel / 2);  // 16 pixels for 0.32 units: 50 pixels a unit
    snapshot.SetBackgroundColor({0, 1, 0});
    AddSprite(SolidSprite("#ff0000"));
    // With a target set, size and aspect come from the target, 32 / 16 = 2, and not from the
    // output.
    EXPECT_EQ(snapshot.PixelSize(), Vec2(32, 16));
    EXPECT_FLOAT_EQ(snapshot.Aspect(), 2);
    DrawFrame();

    EXPECT_EQ(G().RenderTarget(), nullptr);
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), kBlue));
    // ReadPixels reads the bound target, so the texture has to be bound first. A pixel's index is
    // y × 32 + x.
    G().SetRenderTarget(target.get());
    const std::vector<std::uint32_t> pixels = G().ReadPixels();
    ASSERT_EQ(pixels.size(), 32u * 16u);
    EXPECT_TRUE(PixelNear(pixels[8 * 32 + 16], kRed));  // 10 × 10 pixels round the centre
    EXPECT_TRUE(PixelNear(pixels[8 * 32 + 3], kGreen));
    EXPECT_TRUE(PixelNear(pixels[1 * 32 + 16], kGreen));
}

TEST_F(RenderWorldTest, RenderDrawsADisabledCameraNowForASnapshot) {
    const auto target = G().CreateRenderTarget(kSize, kSize);
    ASSERT_NE(target, nullptr);
    camera_.SetTargetTexture(target);
    camera_.SetEnabled(false);
    AddSprite(SolidSprite("#ff0000"));
    DrawFrame();
    G().SetRenderTarget(target.get());
    // Blue wipes out whatever the frame left in the target, so red and black found later must come
    // from Render().
    G().Clear(Color{0, 0, 1});
    G().SetRenderTarget(nullptr);

    camera_.Render();
    // Drawing into the texture must leave the output bound again, or later drawing would land in
    // the texture.
    EXPECT_EQ(G().RenderTarget(), nullptr);
    G().SetRenderTarget(target.get());
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), kRed));
    EXPECT_TRUE(PixelNear(PixelAt(2, 2), kBlack));
}

TEST_F(RenderWorldTest, ClearFlagNothingKeepsWhatWasThere) {
    camera_.SetClearFlags(Camera::ClearFlags::Nothing);
    G().Clear(Color{0, 0, 1});
    AddSprite(SolidSprite("#ff0000"));
    DrawFrame();
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), kRed));
    EXPECT_TRUE(PixelNear(PixelAt(2, 2), kBlue));

    camera_.SetClearFlags(Camera::ClearFlags::SolidColor);
    camera_.SetBackgroundColor({0, 1, 0});
    DrawFrame();
    EXPECT_TRUE(PixelNear(PixelAt(2, 2), kGreen));
}

// The app loop gives the output a background; a frame clears the output once, whoever does it.
struct OutputClearCase {
    std::string name;
    bool mainCameraClears;
    bool snapshotFirst;  // a camera drawing into a texture before the main camera
    // Clears of textures count too, so a snapshot camera adds one.
    int clears;
    std::uint32_t corner;  // where no sprite is drawn
};

class OutputBackgroundTest : public RenderWorldTest, public ::testing::WithParamInterface<OutputClearCase> {};

// When the first camera on the output clears, its green takes the place of the background. When it
// keeps what is there, the system lays down the blue itself. The snapshot at depth −1 draws
// earlier but clears its own texture, so the output still needs the main camera's clear: two in
// total.
INSTANTIATE_TEST_SUITE_P(
    Cameras, OutputBackgroundTest,
    ::testing::Values(OutputClearCase{"TheFirstCameraClearsInstead", true, false, 1, kGreen},
                      OutputClearCase{"ACameraThatKeepsWhatIsThere", false, false, 1, kBlue},
                      OutputClearCase{"ASnapshotClearsItsTargetNotTheOutput", true, true, 2, kGreen}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_P(OutputBackgroundTest, ADrawnFrameClearsTheOutputOnce) {
    RenderSystem::Of(world_).SetOutputBackground(Color{0, 0, 1});
    camera_.SetBackgroundColor({0, 1, 0});
    if (!GetParam().mainCameraClears) camera_.SetClearFlags(Camera::ClearFlags::Nothing);
    if (GetParam().snapshotFirst) AddCamera("snapshot", -1).SetTargetTexture(G().CreateRenderTarget(8, 8));
    AddSprite(SolidSprite("#ff0000"));
    // Black is neither of the expected corner colours, so a frame that left the output uncleared
    // would fail.
    G().Clear(Color::Black());
    DrawFrame();

    EXPECT_EQ(RenderSystem::Of(world_).LastFrameStats().clears, GetParam().clears);
    EXPECT_TRUE(PixelNear(PixelAt(32, 32), kRed));
    EXPECT_TRUE(PixelNear(PixelAt(2, 2), GetParam().corner));
}

TEST_F(RenderWorldTest, WithoutCamerasTheOutputShowsItsBackground) {
    RenderSystem::Of(world_).SetOutputBackground(Color{0, 0, 1});
    camera_.SetEnabled(false);
    G().Clear(Color::Black());
    DrawFrame();
    EXPECT_EQ(RenderSystem::Of(world_).LastFrameStats().clears, 1);
    EXPECT_TRUE(PixelNear(PixelAt(2, 2), kBlue));
}

}  // namespace
}  // namespace rt::testing
