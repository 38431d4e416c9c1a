#pragma once
// The base of everything drawn in the world: a picture on a sorting layer, at
// an order within that layer, tinted by a colour. While enabled (on an active
// object) it is known to the world's RenderSystem, which draws it for every
// camera that shows its object's layer and sees its bounds, sorted by
// (sorting layer, sorting order, creation).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/affine2.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/bounds.hpp"
#include "platform/core/math.hpp"

namespace rt {

class Graphics;
class RenderSystem;
class Time;

class Renderer : public Behaviour {
public:
    Renderer();

    int SortingLayerId() const { return sortingLayerId_; }
    void SetSortingLayerId(int id) { sortingLayerId_ = id; }
    const std::string& SortingLayerName() const;
    /// An unknown name puts it on Default (and logs once).
    void SetSortingLayerName(std::string_view name);
    /// Higher orders draw over lower ones on the same layer.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// Multiplies every colour it draws, alpha included.
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    /// What it covers in the world now; a camera that doesn't see it skips it.
    virtual Bounds WorldBounds() const = 0;
    /// Draws with the device; worldToTarget maps world units to the target's pixels.
    virtual void Draw(Graphics& graphics, const Affine2& worldToTarget) = 0;
    /// Renderers that move on their own (trails, particles) advance once a
    /// frame, in the RenderSystem's Animate pass, while enabled.
    virtual bool Advances() const { return false; }
    virtual void Advance(const Time& /*time*/) {}

    /// Creation order, which breaks ties of layer and order.
    std::uint64_t Serial() const { return serial_; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    /// A colour as drawn: times the tint.
    Color Tinted(Color c) const { return Modulate(c, color_); }
    /// For kinds that do more on being enabled, once they are known to the system.
    virtual void OnRendererEnable() {}

private:
    friend class RenderSystem;

    int sortingLayerId_ = 0;
    int sortingOrder_ = 0;
    Color color_ = Color::White();
    std::uint64_t serial_;
    RenderSystem* system_ = nullptr;  // while enabled
    std::size_t slot_ = 0;            // its place in the system's list
};

}  // namespace rt
