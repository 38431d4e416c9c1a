#pragma once
// A pressable button: a click (down and up on it without dragging) raises
// onClick while it is interactable. Its target graphic (its own object's
// graphic unless set) is tinted by state: pressed while a touch holds it,
// disabled while it or a group above it is not interactable, else normal.
// The tint multiplies the graphic's colour, so game code keeps its own.

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/signal.hpp"

namespace rt {

class Graphic;

struct ButtonColors {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Behaviour {
public:
    Signal<> onClick;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Interactable, with every group above allowing interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ButtonColors& Colors() const { return colors_; }
    void SetColors(const ButtonColors& colors) { colors_ = colors; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ApplyTint(Color tint) const;

    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> target_;
    ButtonColors colors_;
};

}  // namespace rt
