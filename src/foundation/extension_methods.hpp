#pragma once
// Small conveniences on the runtime's vectors, colours and lists that game code
// reaches for everywhere.

#include "foundation/ray.hpp"
#include "platform/core/math.hpp"
#include "platform/system/random.hpp"

#include <algorithm>
#include <ranges>

namespace Quorvane {

struct ExtensionMethods {
    static constexpr int kDefaultTrials = 10;

    static rt::Vec2 xy(rt::Vec3 v) { return v.xy(); }

    /// How far b's heading lies counter-clockwise of a's, in degrees, not wrapped:
    /// from (1, 0) to (0, 1) is 90, back is −90.
    static float AngleTo(rt::Vec2 a, rt::Vec2 b);

    /// The point of the ray's line closest to v.
    static rt::Vec3 NearestPointOnLine(rt::Vec3 v, const Ray& ray);

    static rt::Color ChangeAlpha(rt::Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

    /// One element drawn uniformly from the shared generator; T{} when the list is empty.
    template <std::ranges::random_access_range List>
    static std::ranges::range_value_t<List> GetRandom(const List& list) {
        return GetRandom(list, [](const auto&) { return true; }, kDefaultTrials);
    }

    /// Draws up to `trials` times and returns the first element `accepts` takes;
    /// T{} (nullptr for pointers) when none is taken, the list is empty or trials is 0.
    template <std::ranges::random_access_range List, typename Predicate>
    static std::ranges::range_value_t<List> GetRandom(const List& list, Predicate&& accepts, int trials) {
        const auto count = static_cast<int>(std::ranges::size(list));
        for (; trials > 0 && count > 0; --trials) {
            const auto& drawn = std::ranges::begin(list)[rt::Random::Shared().Range(0, count)];
            if (accepts(drawn)) return drawn;
        }
        return {};
    }

    /// Draws up to `trials` times, stopping at the first element not in `selected`;
    /// returns the last element drawn, which is still in `selected` when every draw
    /// hit it. T{} when the list is empty or trials is not positive.
    template <std::ranges::random_access_range List, std::ranges::input_range Selected>
    static std::ranges::range_value_t<List> GetRandomDistinct(const List& list, const Selected& selected, int trials) {
        std::ranges::range_value_t<List> drawn{};
        if (std::ranges::empty(list)) return drawn;
        for (int i = 0; i < trials; ++i) {
            drawn = GetRandom(list);
            if (std::ranges::find(selected, drawn) == std::ranges::end(selected)) break;
        }
        return drawn;
    }
};

}  // namespace Quorvane
