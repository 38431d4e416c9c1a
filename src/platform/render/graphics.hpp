#pragma once
// The drawing device: one SDL renderer, on a window or headless, and the
// textures, sprites and texts drawn with it. Main thread only.
//
// Coordinates: everything here is in output pixels with the origin at the
// top-left corner and y down (SDL's convention), the pixels of the current
// render target. Screen points elsewhere in the runtime (rt::Input, cameras,
// the UI raycast) have the origin at the bottom-left and y up: a screen point
// p maps to the output as (p.x, OutputHeight() - p.y). Only the renderers
// convert; game code never draws directly.
//
// Textures, sprites and cached texts belong to the device that made them;
// one that outlives its device stays valid to hold but draws nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

struct SDL_Texture;
struct SDL_Rect;

namespace rt {

class SpriteCache;
class TextCache;

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr bool operator==(const RectF&) const = default;
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    /// The overlap of two rectangles; empty (zero size) when they don't meet.
    RectF Intersection(const RectF& other) const;
};

struct Vertex {
    Vec2 position;  // output pixels, top-left origin
    Color color = Color::White();
    Vec2 uv;        // 0..1 across the texture, v down
};

/// A texture on the device (a loaded image, a rasterised text, a render target).
class Texture {
public:
    /// Makes the image on the device at `scale` times its natural size; null when it can't.
    using Rasteriser = std::function<SDL_Texture*(float scale)>;

    Texture(SDL_Texture* texture, std::weak_ptr<void> deviceAlive);
    /// An image of natural size `width` × `height` made on the device only when
    /// it is first drawn, at the size it is drawn at.
    Texture(int width, int height, Rasteriser rasterise, std::weak_ptr<void> deviceAlive);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The natural size: what source rectangles are measured in, whatever
    /// size the image was rasterised at.
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// The SDL texture, or null once its device is gone; an image not drawn
    /// yet is rasterised now, at its natural size.
    SDL_Texture* Handle() const;
    /// The SDL texture for a draw at `drawnScale` output pixels per natural
    /// pixel on an output `outputScale` times the reference size. An image
    /// made on first draw is rasterised at the larger of the two, rounded up
    /// to eighths and at most its natural size; it is made again when a draw
    /// needs it larger or the output's scale changes, and at exactly the
    /// drawn scale (at most twice its natural size) once many draws in a row
    /// ask for that one scale.
    SDL_Texture* HandleFor(float drawnScale, float outputScale) const;
    /// Texture pixels per natural pixel of what is on the device.
    float PixelScale() const { return pixelScale_; }
    /// How much of `handle` (this image's SDL texture) across and down the
    /// image covers: 1 but for a raster whose last column or row it fills
    /// only in part.
    Vec2 ImageShareOf(SDL_Texture* handle) const;

private:
    SDL_Texture* RasteriseAt(float scale) const;
    /// Counts a draw at `drawnScale`: true on the draw that makes it settled.
    bool SettledAt(float drawnScale) const;
    void ForgetTurnedCopies() const;
    friend class Graphics;  // keeps the turned copies it makes of this image

    mutable SDL_Texture* texture_;
    std::weak_ptr<void> deviceAlive_;
    Rasteriser rasterise_;  // empty for a texture made whole
    int width_ = 0, height_ = 0;
    mutable float pixelScale_ = 1;
    mutable float outputScale_ = 0;  // the output's scale when last rasterised
    mutable float steadyScale_ = 0;  // the scale of the latest draws in a row
    mutable int steadyDraws_ = 0;
    // The raster mirrored and turned (quarter turns × 2 + mirrored), for a
    // renderer that turns every copy the slow way; made when first drawn so.
    mutable std::array<SDL_Texture*, 8> turned_{};
};

/// A region of a texture drawn as one image, as an engine's sprite asset.
struct Sprite {
    std::shared_ptr<Texture> texture;  // null for a sprite loaded without a device (size only)
    RectF source;                      // texture pixels, top-left origin
    Vec2 pivot{0.5f, 0.5f};            // fraction of the size from the bottom-left corner
    float pixelsPerUnit = 100;
    std::string name;                  // the asset path it was loaded from
    bool standIn = false;              // the magenta square shown for an image that could not be read

    Vec2 SizeInPixels() const { return {source.w, source.h}; }
    Vec2 SizeInUnits() const { return SizeInPixels() / pixelsPerUnit; }
};
using SpriteRef = std::shared_ptr<const Sprite>;

/// How a text is set. Texts are rasterised white; the colour is the tint
/// they are drawn with, so fading or recolouring a text costs no rasterising.
struct TextStyle {
    enum class Align { Left, Center, Right };  // of each line within the text's width

    int size = 40;         // output pixels per em
    Align align = Align::Left;
    float wrapWidth = 0;   // output pixels; 0: lines break only at '\n'
    bool bold = false;

    constexpr bool operator==(const TextStyle&) const = default;
};

/// Four corners that make a rectangle, as one copy draws it: its centre and
/// size in output pixels, turned clockwise on screen by `degrees`, the image
/// mirrored left to right first when `mirrored`.
struct TurnedRect {
    Vec2 centre;
    Vec2 size;
    double degrees = 0;
    bool mirrored = false;
};

/// The rectangle that the corners (bottom-left, bottom-right, top-right,
/// top-left of an image, output pixels) make; none for any other shape.
std::optional<TurnedRect> TurnedRectOf(const std::array<Vec2, 4>& corners);

class Graphics {
public:
    /// A resizable, high-DPI, vsynced window (size in window units) with an
    /// accelerated renderer, or the software one where there is none. Null
    /// (and logged) when SDL can't make one.
    static std::unique_ptr<Graphics> CreateWindow(const std::string& title, int width, int height);
    /// The software renderer drawing into an image of the given size, with
    /// SDL's offscreen video driver for the rest of SDL; needs no display.
    static std::unique_ptr<Graphics> CreateHeadless(int width, int height);

    /// The device the renderers draw with, set by the app and by tests; may be null.
    static Graphics* Current();
    static void SetCurrent(Graphics* graphics);

    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    /// The output's size in pixels (larger than the window's size on a high-DPI screen).
    int OutputWidth() const;
    int OutputHeight() const;
    /// The size of what is drawn to now: the render target, else the output.
    Vec2 TargetSize() const;
    /// Whether Present waits for the display; a loop paces itself when not.
    bool VSynced() const;

    /// Whether the frame's passes draw (on by default). A headless run turns
    /// it off for the frames nobody looks at: the world's render pass and the
    /// UI's skip their drawing, though everything they do besides runs.
    /// Drawing asked for by name (a camera rendered into a texture) still draws.
    void SetFrameDrawn(bool drawn) { frameDrawn_ = drawn; }
    bool FrameDrawn() const { return frameDrawn_; }

    // Drawing, into the current render target.
    void Clear(Color color);
    /// Triangles; empty indices draw the vertices as consecutive triangles.
    /// A null texture draws plain colour. The software renderer copies the
    /// quads among them that show an upright region of the texture, and fills
    /// the upright plain ones.
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices = {});
    /// The sprite's image stretched onto four corners in output pixels, in the
    /// order bottom-left, bottom-right, top-right, top-left of the image, so
    /// rotation and mirroring (swapped corners) come free.
    void DrawSprite(const Sprite& sprite, const std::array<Vec2, 4>& corners, Color tint = Color::White());
    /// A region of a texture (source in texture pixels) onto four corners, as DrawSprite.
    void DrawTexture(const Texture& texture, RectF source, const std::array<Vec2, 4>& corners,
                     Color tint = Color::White());
    /// A whole texture onto an axis-aligned rectangle.
    void DrawTexture(const Texture& texture, RectF destination, Color tint = Color::White());
    void FillRect(RectF rect, Color color);

    /// Clipping nests: each push narrows to its intersection with the one
    /// before; rectangles are in the current target's pixels. Keep pushes and
    /// pops balanced around render target switches.
    void PushClip(RectF rect);
    void PopClip();

    // Render targets.
    std::shared_ptr<Texture> CreateRenderTarget(int width, int height);
    /// Null draws to the output again.
    void SetRenderTarget(Texture* target);
    Texture* RenderTarget() const { return target_; }

    /// The pixels of a rectangle of the current target, row by row from the
    /// top, each 0xRRGGBBAA (SDL_PIXELFORMAT_RGBA8888). The rectangle is
    /// rounded to whole pixels and cut to the target.
    std::vector<std::uint32_t> ReadPixels(RectF rect) const;
    std::vector<std::uint32_t> ReadPixels() const;  // the whole current target

    /// A copy of a texture (null: of the output as drawn so far this frame),
    /// `downscale` times smaller on each side and blurred by a box of about
    /// `blurRadius` pixels (of the small copy): the backdrop behind a popup.
    /// Reads back from the device, so call it once when the popup opens.
    std::shared_ptr<Texture> DownscaledBlur(const Texture* source, int downscale = 4, int blurRadius = 3);

    /// Writes the output as drawn so far this frame to a PNG file (whatever
    /// the render target; it is put back).
    bool SavePng(const std::filesystem::path& file);
    /// Shows the frame (a window) and starts the next one.
    void Present();

    // Sprites.
    /// The image at assetPath under rt::Assets::Root() (SVG at its natural
    /// size, or PNG), loaded once per file. A missing or broken file logs once
    /// and gives a magenta stand-in (marked standIn), never null.
    SpriteRef LoadSprite(std::string_view assetPath);
    /// A 1 × 1 white sprite for plain coloured quads.
    SpriteRef WhiteSprite();

    // Texts: UTF-8 with size markup, "<size=60>big</size> small" (sizes in
    // output pixels per em, nesting allowed).
    /// The text rasterised white on transparent, cached per distinct (style,
    /// text); null for an empty text. The cache forgets the least recently
    /// used texts beyond a size cap.
    std::shared_ptr<Texture> TextTexture(const TextStyle& style, std::string_view text);
    /// The size in pixels TextTexture gives the text (without rasterising it).
    Vec2 MeasureText(const TextStyle& style, std::string_view text);
    /// How many times a text has been rasterised by this device.
    int RasterisedTextCount() const;
    /// The memory the cached texts may take before the least recently used
    /// go (32 MiB by default); the newest text always stays.
    void SetTextCacheBudget(std::size_t bytes);

private:
    struct Device;
    explicit Graphics(std::unique_ptr<Device> device);
    void ApplyClip();
    bool Copies(const TurnedRect& rect) const;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    bool DrawnAsCopyOrFill(const Texture* texture, std::span<const Vertex> vertices, std::span<const int, 6> indices);
    float OutputScale() const;
    void CopyTurned(const Texture& texture, RectF source, const TurnedRect& rect, Color tint);
    SDL_Texture* TurnedCopy(const Texture& texture, SDL_Texture* handle, SDL_Rect image, int quarterTurns,
                            bool mirrored);

    std::unique_ptr<Device> device_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::vector<RectF> clips_;
    Texture* target_ = nullptr;
    bool frameDrawn_ = true;
};

/// Graphics::Current()'s sprite; without a device, a sprite of the image's
/// size with no texture (what a simulation without rendering needs).
SpriteRef LoadSprite(std::string_view assetPath);
/// Graphics::Current()'s white sprite (a textureless 1 × 1 sprite without a device).
SpriteRef WhiteSprite();

}  // namespace rt
