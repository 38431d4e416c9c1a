#include "platform/render/graphics.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include <fmt/format.h>

#include "platform/system/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/pixel_blur.hpp"
#include "platform/render/software_triangles.hpp"
#include "platform/render/sprite_cache.hpp"
#include "platform/render/text_cache.hpp"
#include "platform/render/mesh_quads.hpp"
#include "platform/render/turned_pixels.hpp"

namespace rt {

namespace {

Graphics* current = nullptr;

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Whole pixels covering the rectangle.
SDL_Rect CoveringPixels(RectF r) {
    const int left = static_cast<int>(std::floor(r.x));
    const int top = static_cast<int>(std::floor(r.y));
    const int right = static_cast<int>(std::ceil(r.x + r.w));
    const int bottom = static_cast<int>(std::ceil(r.y + r.h));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// A source of whole pixels: a copy reads whole pixels, triangles any fraction.
bool WholePixels(RectF r) {
    const auto whole = [](float v) { return std::abs(v - std::round(v)) < 1e-3f; };
    return whole(r.x) && whole(r.y) && whole(r.w) && whole(r.h) && r.w >= 1 && r.h >= 1;
}

// How many output pixels the triangles give one natural pixel of a
// texture of natural size `size`, along the direction it is stretched most.
float DrawnScale(std::span<const Vertex> vertices, std::span<const int> indices, Vec2 size) {
    float largest = 0;
    const auto corner = [&](std::size_t i) { return indices.empty() ? i : static_cast<std::size_t>(indices[i]); };
    const std::size_t count = indices.empty() ? vertices.size() : indices.size();
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        const Vertex& a = vertices[corner(i)];
        const Vertex& b = vertices[corner(i + 1)];
        const Vertex& c = vertices[corner(i + 2)];
        const Vec2 p1 = b.position - a.position, p2 = c.position - a.position;
        const Vec2 t1{(b.uv.x - a.uv.x) * size.x, (b.uv.y - a.uv.y) * size.y};
        const Vec2 t2{(c.uv.x - a.uv.x) * size.x, (c.uv.y - a.uv.y) * size.y};
        const float texels = t1.x * t2.y - t2.x * t1.y;
        if (std::abs(texels) < 1e-6f) continue;
        // The map from texture to output pixels, and its largest stretch.
        const float m00 = (p1.x * t2.y - p2.x * t1.y) / texels, m01 = (p2.x * t1.x - p1.x * t2.x) / texels;
        const float m10 = (p1.y * t2.y - p2.y * t1.y) / texels, m11 = (p2.y * t1.x - p1.y * t2.x) / texels;
        const float sum = m00 * m00 + m01 * m01 + m10 * m10 + m11 * m11;
        const float det = m00 * m11 - m01 * m10;
        largest = std::max(largest, std::sqrt((sum + std::sqrt(std::max(0.0f, sum * sum - 4 * det * det))) / 2));
    }
    return largest;
}

}  // namespace

// Corners bottom-left, bottom-right, top-right, top-left of the image, in
// output pixels (y down). They make a rectangle when the image's two sides
// are square to each other and the fourth corner closes them; the image is
// mirrored when its sides run the other way round.
std::optional<TurnedRect> TurnedRectOf(const std::array<Vec2, 4>& corners) {
    constexpr float kPixelSlack = 0.01f;
    const Vec2 across = corners[1] - corners[0], up = corners[3] - corners[0];
    const float width = across.Length(), height = up.Length();
    if (width < 1e-3f || height < 1e-3f) return std::nullopt;
    const Vec2 closing = corners[0] + across + up - corners[2];
    if (std::abs(closing.x) > kPixelSlack || std::abs(closing.y) > kPixelSlack) return std::nullopt;
    if (std::abs(across.x * up.x + across.y * up.y) > kPixelSlack * std::max(width, height)) return std::nullopt;
    // y runs down: an image shown the right way round has its top anticlockwise of its bottom edge.
    const bool mirrored = across.x * up.y - across.y * up.x > 0;
    const Vec2 right = mirrored ? -across : across;
    const double degrees = std::atan2(right.y, right.x) * 180.0 / std::numbers::pi;
    return TurnedRect{(corners[0] + corners[2]) * 0.5f, {width, height}, degrees, mirrored};
}

RectF RectF::Intersection(const RectF& other) const {
    const float left = std::max(x, other.x);
    const float top = std::max(y, other.y);
    const float right = std::min(x + w, other.x + other.w);
    const float bottom = std::min(y + h, other.y + other.h);
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

namespace {

void PrepareForDrawing(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

// Scales in eighths, so a sprite drawn a little larger each frame (a popup
// growing in) is rasterised a few times, not every frame.
float RoundedUpToEighths(float scale) { return std::ceil(scale * 8.0f - 1e-3f) / 8.0f; }

// The software renderer copies pixel for pixel only when the whole pixels it
// covers match the image's: a drawn size within a pixel of the image's is
// drawn at the image's, which is what a settled raster is made for.
Vec2 PixelForPixel(Vec2 drawn, Vec2 image) {
    const bool withinAPixel = std::abs(drawn.x - image.x) < 1 && std::abs(drawn.y - image.y) < 1;
    return withinAPixel ? image : drawn;
}

// A turn the software renderer copies exactly, as 0..3 quarter turns clockwise.
int QuarterTurns(double degrees) { return ((static_cast<int>(std::lround(degrees / 90.0)) % 4) + 4) % 4; }

// An image drawn at one scale this many times running has settled there (a
// road piece, a background, a resting button): it is made again at exactly
// that size, which a renderer copies pixel for pixel, several times faster
// than a stretched copy in software. Up to twice the natural size, which a
// background filling a taller screen needs.
constexpr int kSettlingDraws = 30;
constexpr float kLargestSettledScale = 2.0f;
constexpr float kSameScale = 1e-4f;

}  // namespace

Texture::Texture(SDL_Texture* texture, std::weak_ptr<void> deviceAlive)
    : texture_(texture), deviceAlive_(std::move(deviceAlive)) {
    SDL_QueryTexture(texture_, nullptr, nullptr, &width_, &height_);
    PrepareForDrawing(texture_);
}

Texture::Texture(int width, int height, Rasteriser rasterise, std::weak_ptr<void> deviceAlive)
    : texture_(nullptr), deviceAlive_(std::move(deviceAlive)), rasterise_(std::move(rasterise)), width_(width),
      height_(height) {}

Texture::~Texture() {
    // The renderer frees its textures itself when it goes first.
    if (deviceAlive_.expired()) return;
    if (texture_) SDL_DestroyTexture(texture_);
    ForgetTurnedCopies();
}

void Texture::ForgetTurnedCopies() const {
    for (SDL_Texture*& turned : turned_) {
        if (turned) SDL_DestroyTexture(turned);
        turned = nullptr;
    }
}

SDL_Texture* Texture::Handle() const {
    if (deviceAlive_.expired()) return nullptr;
    return texture_ ? texture_ : RasteriseAt(1);
}

SDL_Texture* Texture::HandleFor(float drawnScale, float outputScale) const {
    if (deviceAlive_.expired()) return nullptr;
    if (!rasterise_) return texture_;
    const bool settled = SettledAt(drawnScale);
    const float wanted = std::min(1.0f, RoundedUpToEighths(std::max(drawnScale, outputScale)));
    if (!texture_ || outputScale != outputScale_ || (wanted > pixelScale_ && drawnScale > pixelScale_ + kSameScale)) {
        outputScale_ = outputScale;
        return RasteriseAt(wanted);
    }
    if (settled && std::abs(drawnScale - pixelScale_) > kSameScale && drawnScale <= kLargestSettledScale) {
        return RasteriseAt(drawnScale);
    }
    return texture_;
}

bool Texture::SettledAt(float drawnScale) const {
    if (std::abs(drawnScale - steadyScale_) > kSameScale) {
        steadyScale_ = drawnScale;
        steadyDraws_ = 0;
    }
    return ++steadyDraws_ == kSettlingDraws;
}

// An SVG is rasterised at one scale for both sides, onto whole pixels: the
// image fills the raster along one side and may leave part of the last
// column or row on the other empty.
Vec2 Texture::ImageShareOf(SDL_Texture* handle) const {
    if (!rasterise_) return {1, 1};
    int width = 0, height = 0;
    SDL_QueryTexture(handle, nullptr, nullptr, &width, &height);
    if (width <= 0 || height <= 0) return {1, 1};
    const float scale = std::min(static_cast<float>(width) / static_cast<float>(width_),
                                 static_cast<float>(height) / static_cast<float>(height_));
    return {std::min(1.0f, scale * static_cast<float>(width_) / static_cast<float>(width)),
            std::min(1.0f, scale * static_cast<float>(height_) / static_cast<float>(height))};
}

SDL_Texture* Texture::RasteriseAt(float scale) const {
    if (!rasterise_) return texture_;
    SDL_Texture* made = rasterise_(scale);
    if (!made) return texture_;  // keeps what it had, if anything
    if (texture_) SDL_DestroyTexture(texture_);
    ForgetTurnedCopies();
    PrepareForDrawing(made);
    texture_ = made;
    pixelScale_ = scale;
    return texture_;
}

struct Graphics::Device {
    SDL_Window* window = nullptr;
    SDL_Surface* headlessSurface = nullptr;  // what the headless renderer draws into
    SDL_Renderer* renderer = nullptr;
    bool videoStarted = false;
    bool software = false;
    std::shared_ptr<void> alive = std::make_shared<int>(0);
    std::vector<SDL_Vertex> scratch;
    std::vector<SDL_Vertex> softwarePieces;

    ~Device() {
        alive.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (headlessSurface) SDL_FreeSurface(headlessSurface);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<Graphics> Graphics::CreateWindow(const std::string& title, int width, int height) {
    auto device = std::make_unique<Device>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(fmt::format("No video for a window: {}", SDL_GetError()));
        return nullptr;
    }
    device->videoStarted = true;
    device->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!device->window) {
        Log::Error(fmt::format("Could not open the window: {}", SDL_GetError()));
        return nullptr;
    }
    device->renderer = SDL_CreateRenderer(device->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                                  SDL_RENDERER_TARGETTEXTURE);
    if (!device->renderer) {
        Log::Warning(fmt::format("No accelerated renderer ({}); drawing in software", SDL_GetError()));
        device->renderer = SDL_CreateRenderer(device->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!device->renderer) {
        Log::Error(fmt::format("Could not create a renderer: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(device->renderer, &info);
    Log::Info(fmt::format("Window on SDL's {} video driver, drawn by its {} renderer", SDL_GetCurrentVideoDriver(),
                          info.name));
    return std::unique_ptr<Graphics>(new Graphics(std::move(device)));
}

std::unique_ptr<Graphics> Graphics::CreateHeadless(int width, int height) {
    auto device = std::make_unique<Device>();
    // The offscreen driver lets the rest of SDL (events, text input) run without a display;
    // the drawing itself needs no video at all, so a failure here is only worth a note.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);  // over $SDL_VIDEODRIVER too
    device->videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!device->videoStarted) Log::Info(fmt::format("Headless without SDL video: {}", SDL_GetError()));
    device->headlessSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (device->headlessSurface) device->renderer = SDL_CreateSoftwareRenderer(device->headlessSurface);
    if (!device->renderer) {
        Log::Error(fmt::format("Could not create the headless renderer: {}", SDL_GetError()));
        return nullptr;
    }
    return std::unique_ptr<Graphics>(new Graphics(std::move(device)));
}

Graphics::Graphics(std::unique_ptr<Device> device)
    : device_(std::move(device)),
      sprites_(std::make_unique<SpriteCache>(device_->renderer, device_->alive)),
      texts_(std::make_unique<TextCache>(device_->renderer, device_->alive)) {
    SDL_SetRenderDrawBlendMode(device_->renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(device_->renderer, &info);
    device_->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Graphics::~Graphics() {
    if (current == this) current = nullptr;
}

Graphics* Graphics::Current() { return current; }

void Graphics::SetCurrent(Graphics* graphics) { current = graphics; }

// Not SDL_GetRendererOutputSize: the software renderer answers with the bound target's size.
int Graphics::OutputWidth() const {
    if (device_->headlessSurface) return device_->headlessSurface->w;
    int width = 0;
    SDL_GetWindowSizeInPixels(device_->window, &width, nullptr);
    return width;
}

int Graphics::OutputHeight() const {
    if (device_->headlessSurface) return device_->headlessSurface->h;
    int height = 0;
    SDL_GetWindowSizeInPixels(device_->window, nullptr, &height);
    return height;
}

Vec2 Graphics::TargetSize() const {
    if (target_) return {static_cast<float>(target_->Width()), static_cast<float>(target_->Height())};
    return {static_cast<float>(OutputWidth()), static_cast<float>(OutputHeight())};
}

// The software renderer accepts the vsync flag but never waits.
bool Graphics::VSynced() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(device_->renderer, &info);
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !device_->software;
}

void Graphics::Clear(Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(device_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(device_->renderer);
}

// The output's size against the reference screen: what a sprite drawn at its
// natural size on the reference screen takes on this one.
float Graphics::OutputScale() const {
    const Vec2 reference = Camera::kScreenWithoutDevice;
    return std::max(static_cast<float>(OutputWidth()) / reference.x, static_cast<float>(OutputHeight()) / reference.y);
}

void Graphics::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (!device_->software || indices.empty() || indices.size() % 6 != 0) {
        DrawTriangles(texture, vertices, indices);
        return;
    }
    // Quads showing upright regions go as copies, upright plain ones as
    // fills, in the mesh's order.
    std::size_t pending = 0;  // the first index not drawn yet
    for (std::size_t i = 0; i < indices.size(); i += 6) {
        const std::span<const int, 6> six = indices.subspan(i).first<6>();
        if (!DrawnAsCopyOrFill(texture, vertices, six)) continue;
        if (pending < i) DrawTriangles(texture, vertices, indices.subspan(pending, i - pending));
        pending = i + 6;
    }
    if (pending < indices.size()) DrawTriangles(texture, vertices, indices.subspan(pending));
}

// Whether the two triangles are a quad drawn as a copy or a fill; drawn when so.
bool Graphics::DrawnAsCopyOrFill(const Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int, 6> indices) {
    if (!texture) {
        const std::optional<FilledRect> rect = FilledRectOf(vertices, indices);
        if (rect && rect->pixels.w > 0 && rect->pixels.h > 0) FillRect(rect->pixels, rect->color);
        return rect.has_value();
    }
    const Vec2 natural{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    const std::optional<TexturedQuad> quad = TexturedQuadOf(vertices, indices, natural);
    if (quad) DrawTexture(*texture, quad->source, quad->corners, quad->tint);
    return quad.has_value();
}

void Graphics::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    const Vec2 natural = texture ? Vec2{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}
                                 : Vec2{};
    SDL_Texture* handle = texture ? texture->HandleFor(DrawnScale(vertices, indices, natural), OutputScale()) : nullptr;
    if (texture && !handle) return;
    // Texture coordinates run over the image, which may not fill its raster's last row or column.
    const Vec2 fill = handle ? texture->ImageShareOf(handle) : Vec2{1, 1};
    auto& converted = device_->scratch;
    converted.clear();
    for (const Vertex& v : vertices) {
        converted.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x * fill.x, v.uv.y * fill.y}});
    }
    if (device_->software && texture) {
        // The software renderer's texture mapping overflows on big triangles.
        auto& pieces = device_->softwarePieces;
        pieces.clear();
        const Vec2 target = TargetSize();
        SplitForSoftwareTexturing(converted, indices, std::max(texture->Width(), texture->Height()), target.x, target.y,
                                  pieces);
        SDL_RenderGeometry(device_->renderer, handle, pieces.data(), static_cast<int>(pieces.size()), nullptr, 0);
        return;
    }
    SDL_RenderGeometry(device_->renderer, handle, converted.data(), static_cast<int>(converted.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void Graphics::DrawSprite(const Sprite& sprite, const std::array<Vec2, 4>& corners, Color tint) {
    if (sprite.texture) DrawTexture(*sprite.texture, sprite.source, corners, tint);
}

void Graphics::DrawTexture(const Texture& texture, RectF source, const std::array<Vec2, 4>& corners, Color tint) {
    if (const std::optional<TurnedRect> rect = TurnedRectOf(corners); rect && WholePixels(source) && Copies(*rect)) {
        CopyTurned(texture, source, *rect, tint);
        return;
    }
    const float w = static_cast<float>(texture.Width());
    const float h = static_cast<float>(texture.Height());
    const float u0 = source.x / w, u1 = (source.x + source.w) / w;
    const float v0 = source.y / h, v1 = (source.y + source.h) / h;
    const Vec2 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    const std::array<Vertex, 5> quad{{{corners[0], tint, {u0, v1}},
                                      {corners[1], tint, {u1, v1}},
                                      {corners[2], tint, {u1, v0}},
                                      {corners[3], tint, {u0, v0}},
                                      {centre, tint, {(u0 + u1) / 2, (v0 + v1) / 2}}}};
    // SDL's software renderer turns two triangles making an upright rectangle
    // into a plain copy and loses a quarter turn on the way; a fan round the
    // centre keeps such a quad on the triangle path.
    const bool quarterTurned = std::abs(corners[1].x - corners[0].x) < 1e-3f;
    static constexpr std::array<int, 6> kTwoTriangles{0, 1, 2, 0, 2, 3};
    static constexpr std::array<int, 12> kFan{4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    if (device_->software && quarterTurned) {
        DrawTriangles(&texture, quad, kFan);
    } else {
        DrawTriangles(&texture, std::span(quad).first<4>(), kTwoTriangles);
    }
}

// A device on the graphics card turns copies exactly. The software renderer
// turns them through a smoothed image that loses about a pixel round the
// edge (a small sprite vanishes, neighbouring road pieces would part), so it
// copies only square turns, which it makes exactly.
bool Graphics::Copies(const TurnedRect& rect) const {
    if (!device_->software) return true;
    const double quarters = rect.degrees / 90.0;
    return std::abs(quarters - std::round(quarters)) < 1e-4;
}

// One copy, turned and mirrored by SDL: the software renderer copies several
// times faster than it maps the same pixels through triangles.
void Graphics::CopyTurned(const Texture& texture, RectF source, const TurnedRect& rect, Color tint) {
    const float drawnScale = std::max(rect.size.x / source.w, rect.size.y / source.h);
    SDL_Texture* handle = texture.HandleFor(drawnScale, OutputScale());
    if (!handle) return;
    int width = 0, height = 0;
    SDL_QueryTexture(handle, nullptr, nullptr, &width, &height);
    const Vec2 fill = texture.ImageShareOf(handle);
    const float across = static_cast<float>(width) * fill.x / static_cast<float>(texture.Width());
    const float down = static_cast<float>(height) * fill.y / static_cast<float>(texture.Height());
    SDL_Rect from{static_cast<int>(std::lround(source.x * across)), static_cast<int>(std::lround(source.y * down)),
                  static_cast<int>(std::lround(source.w * across)), static_cast<int>(std::lround(source.h * down))};
    TurnedRect drawn = rect;
    const bool whole = source == RectF{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    if (device_->software && whole && (rect.mirrored || rect.degrees != 0)) {
        if (SDL_Texture* turned = TurnedCopy(texture, handle, from, QuarterTurns(rect.degrees), rect.mirrored)) {
            handle = turned;
            from.x = from.y = 0;
            SDL_QueryTexture(handle, nullptr, nullptr, &from.w, &from.h);
            if (QuarterTurns(rect.degrees) % 2) drawn.size = {rect.size.y, rect.size.x};
            drawn.degrees = 0;
            drawn.mirrored = false;
        }
    }
    // The tint is the texture's own state, shared by every copy of it: each copy sets it.
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(handle, c.a);
    const Vec2 image{static_cast<float>(from.w), static_cast<float>(from.h)};
    const Vec2 size = device_->software ? PixelForPixel(drawn.size, image) : drawn.size;
    const SDL_FRect to{drawn.centre.x - size.x / 2, drawn.centre.y - size.y / 2, size.x, size.y};
    SDL_RenderCopyExF(device_->renderer, handle, &from, &to, drawn.degrees, nullptr,
                      drawn.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// The image (`image`, its pixels on the device) mirrored and turned, made
// once for its raster: its pixels copied unblended into a scratch target and
// read back.
SDL_Texture* Graphics::TurnedCopy(const Texture& texture, SDL_Texture* handle, SDL_Rect image, int quarterTurns,
                                  bool mirrored) {
    SDL_Texture*& kept = texture.turned_[static_cast<std::size_t>(quarterTurns * 2 + (mirrored ? 1 : 0))];
    if (kept) return kept;
    const int width = image.w, height = image.h;
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Renderer* renderer = device_->renderer;
    SDL_Texture* scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scratch) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, scratch);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
    const bool read = SDL_RenderCopy(renderer, handle, &image, nullptr) == 0 &&
                      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, previousTarget);
    ApplyClip();
    SDL_DestroyTexture(scratch);
    if (!read) return nullptr;
    const PixelGrid turned = TurnedPixels(pixels, width, height, quarterTurns, mirrored);
    kept = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, turned.width, turned.height);
    if (!kept) return nullptr;
    SDL_UpdateTexture(kept, nullptr, turned.pixels.data(), turned.width * 4);
    PrepareForDrawing(kept);
    return kept;
}

void Graphics::DrawTexture(const Texture& texture, RectF destination, Color tint) {
    const float left = destination.x, right = destination.x + destination.w;
    const float top = destination.y, bottom = destination.y + destination.h;
    const RectF whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    DrawTexture(texture, whole, {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}}, tint);
}

void Graphics::FillRect(RectF rect, Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(device_->renderer, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(device_->renderer, &r);
}

void Graphics::PushClip(RectF rect) {
    clips_.push_back(clips_.empty() ? rect : clips_.back().Intersection(rect));
    ApplyClip();
}

void Graphics::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void Graphics::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(device_->renderer, nullptr);
        return;
    }
    const SDL_Rect r = CoveringPixels(clips_.back());
    SDL_RenderSetClipRect(device_->renderer, &r);
}

std::shared_ptr<Texture> Graphics::CreateRenderTarget(int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(device_->renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        Log::Error(fmt::format("Could not create a {} x {} render target: {}", width, height, SDL_GetError()));
        return nullptr;
    }
    return std::make_shared<Texture>(texture, device_->alive);
}

void Graphics::SetRenderTarget(Texture* target) {
    target_ = target;
    SDL_SetRenderTarget(device_->renderer, target ? target->Handle() : nullptr);
    ApplyClip();
}

std::vector<std::uint32_t> Graphics::ReadPixels(RectF rect) const {
    const Vec2 size = TargetSize();
    SDL_Rect r = CoveringPixels(rect.Intersection({0, 0, size.x, size.y}));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
    if (pixels.empty()) return pixels;
    if (SDL_RenderReadPixels(device_->renderer, &r, SDL_PIXELFORMAT_RGBA8888, pixels.data(),
                             r.w * static_cast<int>(sizeof(std::uint32_t))) != 0) {
        Log::Error(fmt::format("Could not read pixels back: {}", SDL_GetError()));
        return {};
    }
    return pixels;
}

std::vector<std::uint32_t> Graphics::ReadPixels() const {
    const Vec2 size = TargetSize();
    return ReadPixels({0, 0, size.x, size.y});
}

std::shared_ptr<Texture> Graphics::DownscaledBlur(const Texture* source, int downscale, int blurRadius) {
    downscale = std::max(1, downscale);
    Texture* previousTarget = target_;
    PixelImage image;
    if (source) {
        // The device shrinks it, so only the small copy travels back.
        image.width = std::max(1, source->Width() / downscale);
        image.height = std::max(1, source->Height() / downscale);
        auto small = CreateRenderTarget(image.width, image.height);
        if (!small) return nullptr;
        SetRenderTarget(small.get());
        Clear(Color::Clear());
        DrawTexture(*source, RectF{0, 0, static_cast<float>(image.width), static_cast<float>(image.height)});
        image.pixels = ReadPixels();
    } else {
        // The output can't be sampled as a texture, so it comes back whole and shrinks here.
        SetRenderTarget(nullptr);
        PixelImage whole{OutputWidth(), OutputHeight(), ReadPixels()};
        if (!whole.pixels.empty()) image = DownscaleByAveraging(whole, downscale);
    }
    SetRenderTarget(previousTarget);
    if (image.pixels.empty()) return nullptr;
    BoxBlur(image, blurRadius);

    SDL_Texture* texture = SDL_CreateTexture(device_->renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * static_cast<int>(sizeof(std::uint32_t)));
    return std::make_shared<Texture>(texture, device_->alive);
}

bool Graphics::SavePng(const std::filesystem::path& file) {
    Texture* previousTarget = target_;
    SetRenderTarget(nullptr);
    std::vector<std::uint32_t> pixels = ReadPixels();
    SetRenderTarget(previousTarget);
    const int width = OutputWidth(), height = OutputHeight();
    if (pixels.empty()) return false;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                              width * static_cast<int>(sizeof(std::uint32_t)),
                                                              SDL_PIXELFORMAT_RGBA8888);
    const bool saved = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!saved) Log::Error(fmt::format("Could not save {}: {}", file.string(), SDL_GetError()));
    SDL_FreeSurface(surface);
    return saved;
}

void Graphics::Present() { SDL_RenderPresent(device_->renderer); }

SpriteRef Graphics::LoadSprite(std::string_view assetPath) { return sprites_->Load(assetPath); }

SpriteRef Graphics::WhiteSprite() { return sprites_->White(); }

std::shared_ptr<Texture> Graphics::TextTexture(const TextStyle& style, std::string_view text) {
    return texts_->Get(style, text);
}

Vec2 Graphics::MeasureText(const TextStyle& style, std::string_view text) { return texts_->Measure(style, text); }

int Graphics::RasterisedTextCount() const { return texts_->RasterisedCount(); }

void Graphics::SetTextCacheBudget(std::size_t bytes) { texts_->SetCapBytes(bytes); }

SpriteRef LoadSprite(std::string_view assetPath) {
    if (Graphics* graphics = Graphics::Current()) return graphics->LoadSprite(assetPath);
    return SpriteCache::LoadWithoutDevice(assetPath);
}

SpriteRef WhiteSprite() {
    if (Graphics* graphics = Graphics::Current()) return graphics->WhiteSprite();
    return SpriteCache::WhiteWithoutDevice();
}

}  // namespace rt
