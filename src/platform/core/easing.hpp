#pragma once
// Easing curves: how an animation's progress maps to the share of the way
// covered. Designers pick them by name in the game's data ("easeOutBack").

#include <cstddef>
#include <optional>
#include <string_view>

namespace rt {

enum class Ease {
    Linear, Spring,
    EaseInQuad, EaseOutQuad, EaseInOutQuad,
    EaseInCubic, EaseOutCubic, EaseInOutCubic,
    EaseInQuart, EaseOutQuart, EaseInOutQuart,
    EaseInQuint, EaseOutQuint, EaseInOutQuint,
    EaseInSine, EaseOutSine, EaseInOutSine,
    EaseInExpo, EaseOutExpo, EaseInOutExpo,
    EaseInCirc, EaseOutCirc, EaseInOutCirc,
    EaseInBack, EaseOutBack, EaseInOutBack,
    EaseInElastic, EaseOutElastic, EaseInOutElastic,
    EaseInBounce, EaseOutBounce, EaseInOutBounce,
};

inline constexpr std::size_t kEaseCount = static_cast<std::size_t>(Ease::EaseInOutBounce) + 1;

/// The eased fraction for progress t (clamped to [0, 1]): 0 at the start and
/// 1 at the end; spring, back and elastic curves overshoot in between.
float EaseValue(Ease ease, float t);

/// The designers' lowerCamel name of a curve ("linear", "easeOutBack").
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace rt
