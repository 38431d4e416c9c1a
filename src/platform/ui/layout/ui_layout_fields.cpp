#include "platform/ui/layout/ui_layout_fields.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace rt {
namespace {

using nlohmann::json;

bool IsNumberPair(const json& value, std::size_t count) {
    return value.is_array() && value.size() == count &&
           std::all_of(value.begin(), value.end(), [](const json& item) { return item.is_number(); });
}

// "#rrggbb" or "#rrggbbaa", as designers copy them from their tools.
std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        const char* first = text.data() + 1 + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        if (error != std::errc{} || end != first + 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

LayoutFields::LayoutFields(const json& object, std::string context) : object_(object), context_(std::move(context)) {
    if (!object_.is_object()) throw LayoutError(fmt::format("{}: expected an object, got {}", context_, object_.dump()));
}

void LayoutFields::Narrow(std::string_view part) { context_ = fmt::format("{}: {}", context_, part); }

bool LayoutFields::Has(std::string_view key) const { return object_.contains(key); }

const json* LayoutFields::Take(std::string_view key) {
    const auto found = object_.find(key);
    if (found == object_.end()) return nullptr;
    known_.emplace_back(key);
    return &*found;
}

void LayoutFields::Fail(std::string_view key, std::string_view problem) const {
    throw LayoutError(fmt::format("{}: {}: {}", context_, key, problem));
}

template <class V>
std::optional<V> LayoutFields::Get(std::string_view key) {
    const json* value = Take(key);
    if (!value) return std::nullopt;
    const auto expected = [&](std::string_view what) { Fail(key, fmt::format("expected {}, got {}", what, value->dump())); };
    if constexpr (std::is_same_v<V, bool>) {
        if (!value->is_boolean()) expected("true or false");
        return value->get<bool>();
    } else if constexpr (std::is_same_v<V, int>) {
        if (!value->is_number_integer()) expected("an integer");
        return value->get<int>();
    } else if constexpr (std::is_same_v<V, float>) {
        if (!value->is_number()) expected("a number");
        return value->get<float>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!value->is_string()) expected("a string");
        return value->get<std::string>();
    } else if constexpr (std::is_same_v<V, Vec2>) {
        if (!IsNumberPair(*value, 2)) expected("[x, y]");
        return Vec2{(*value)[0].get<float>(), (*value)[1].get<float>()};
    } else if constexpr (std::is_same_v<V, RectF>) {
        if (!IsNumberPair(*value, 4)) expected("[x, y, width, height]");
        return RectF{(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
                     (*value)[3].get<float>()};
    } else {
        static_assert(std::is_same_v<V, Color>);
        const std::optional<Color> color = value->is_string() ? ParseHexColor(value->get<std::string>()) : std::nullopt;
        if (!color) expected("a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return color;
    }
}

template std::optional<bool> LayoutFields::Get<bool>(std::string_view);
template std::optional<int> LayoutFields::Get<int>(std::string_view);
template std::optional<float> LayoutFields::Get<float>(std::string_view);
template std::optional<std::string> LayoutFields::Get<std::string>(std::string_view);
template std::optional<Vec2> LayoutFields::Get<Vec2>(std::string_view);
template std::optional<Color> LayoutFields::Get<Color>(std::string_view);
template std::optional<RectF> LayoutFields::Get<RectF>(std::string_view);

std::optional<LayoutFields> LayoutFields::Object(std::string_view key) {
    const json* value = Take(key);
    if (!value) return std::nullopt;
    if (!value->is_object()) Fail(key, fmt::format("expected an object, got {}", value->dump()));
    LayoutFields nested(*value, context_);
    nested.Narrow(key);
    return nested;
}

std::vector<const json*> LayoutFields::Items(std::string_view key) {
    std::vector<const json*> items;
    const json* value = Take(key);
    if (!value) return items;
    if (!value->is_array()) Fail(key, fmt::format("expected a list, got {}", value->dump()));
    for (const json& item : *value) items.push_back(&item);
    return items;
}

void LayoutFields::RejectUnknown() const {
    for (const auto& [key, value] : object_.items()) {
        if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
            throw LayoutError(fmt::format("{}: unknown field '{}'", context_, key));
        }
    }
}

}  // namespace rt
