/*
 * Reads typed values out of one JSON object and collects what is wrong with them. Each lookup goes
 * through Take, which records the key as known; Get, Object and Items then check the value and
 * either return it or report it and return nothing. ReportUnknown compares the object's keys with
 * the recorded ones, so it belongs after the last lookup. Problems go into a list owned by the
 * caller and shared with nested readers, while each reader keeps its own known keys.
 */
#include "platform/ui/layout/ui_layout_fields.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace rt {
namespace {

using nlohmann::json;

// Longer flat lists are counted rather than shown: the line stays readable.
constexpr std::size_t kLongestShownList = 16;

// "#rrggbb" or "#rrggbbaa", as designers copy them from their tools.
std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Runs three times for "#rrggbb" and four for "#rrggbbaa"; without the last pair alpha stays
    // 1. "#ff8000" gives 1, 128 / 255 (about 0.502) and 0.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        const char* first = text.data() + 1 + i * 2;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // from_chars stops at the first character that is no hex digit, so "1g" succeeds with one
        // digit read; the end check refuses it.
        if (error != std::errc{} || end != first + 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// The limits narrowed to what the number type holds.
template <class N>
NumberLimits HeldBy(NumberLimits limits) {
    // A field that sets no limits gets exactly the type's own range.
    return {std::max(limits.min, static_cast<double>(std::numeric_limits<N>::lowest())),
            std::min(limits.max, static_cast<double>(std::numeric_limits<N>::max()))};
}

// Goes by how the number is written: 3 is an integer, 3.0 is not.
bool IsInteger(const json& value) { return value.is_number_integer(); }
bool IsNumber(const json& value) { return value.is_number(); }

// Whole numbers are compared as whole numbers: a double would round the largest.
bool WithinIntegers(const json& value, NumberLimits limits) {
    const NumberLimits held = HeldBy<int>(limits);
    // Such a value would wrap when read as a signed number: 18446744073709551615 would turn into
    // -1 and could pass the range check.
    const bool pastInt64 = value.is_number_unsigned() &&
                           value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (pastInt64) return false;
    const auto number = value.get<std::int64_t>();
    return number >= static_cast<std::int64_t>(held.min) && number <= static_cast<std::int64_t>(held.max);
}

bool WithinFloats(const json& value, NumberLimits limits) {
    const NumberLimits held = HeldBy<float>(limits);
    // Compared as a double, before narrowing: 1e300 is refused here instead of overflowing a
    // float.
    const double number = value.get<double>();
    return number >= held.min && number <= held.max;
}

bool AreNumbers(const json& value, std::size_t count) {
    return value.is_array() && value.size() == count && std::all_of(value.begin(), value.end(), IsNumber);
}

// Call only after AreNumbers has passed, since reading a string item as a double throws.
bool AllWithinFloats(const json& value, NumberLimits limits) {
    return std::all_of(value.begin(), value.end(), [limits](const json& item) { return WithinFloats(item, limits); });
}

std::string IntegerRange(NumberLimits limits) {
    const NumberLimits held = HeldBy<int>(limits);
    // The casts make the bounds print as whole numbers; without limits they read from -2147483648
    // to 2147483647.
    return fmt::format("from {} to {}", static_cast<int>(held.min), static_cast<int>(held.max));
}

std::string FloatRange(NumberLimits limits) {
    const NumberLimits held = HeldBy<float>(limits);
    return fmt::format("from {:g} to {:g}", held.min, held.max);
}

// A value as a problem shows it: in full unless it is a long list or holds
// lists or objects, which are only counted (their text could be any length,
// and writing a deeply nested one out would overflow the stack).
std::string Shown(const json& value) {
    if (!value.is_structured()) return value.dump();
    // For an object this looks at the field values. A list of 16 numbers is shown in full, one of
    // 17 as "a list of 17 items", and [[1]] as "a list of 1 item".
    const bool flat = std::none_of(value.begin(), value.end(), [](const json& item) { return item.is_structured(); });
    if (flat && value.size() <= kLongestShownList) return value.dump();
    const std::size_t count = value.size();
    if (value.is_array()) return fmt::format("a list of {} {}", count, count == 1 ? "item" : "items");
    return fmt::format("an object of {} {}", count, count == 1 ? "field" : "fields");
}

}  // namespace

// Keeps pointers to the object and the problem list, so both must outlive this reader and any made
// from it. Anything but an object makes the constructor throw.
LayoutFields::LayoutFields(const json& object, std::string context, LayoutProblems& problems)
    : object_(&object), context_(std::move(context)), problems_(&problems) {
    if (!object_->is_object()) Fail(fmt::format("expected an object, got {}", Shown(object)));
}

void LayoutFields::Narrow(std::string_view part) { context_ = fmt::format("{}: {}", context_, part); }

// Does not mark the key as known: a field only tested with Has is still reported by ReportUnknown.
bool LayoutFields::Has(std::string_view key) const { return object_->contains(key); }

const json* LayoutFields::Take(std::string_view key) {
    const auto found = object_->find(key);
    if (found == object_->end()) return nullptr;
    // Recorded before the value is checked, so a field of the wrong type gets one report and is
    // not called unknown as well.
    known_.emplace_back(key);
    return &*found;
}

std::string LayoutFields::Where(std::string_view key, std::string_view problem) const {
    return fmt::format("{}: {}: {}", context_, key, problem);
}

void LayoutFields::Report(std::string_view key, std::string_view problem) const {
    problems_->push_back(Where(key, problem));
}

void LayoutFields::Fail(std::string_view key, std::string_view problem) const {
    // The exception carries no text, so the problem must be in the list before it is thrown.
    Report(key, problem);
    throw LayoutPieceLeftOut{};
}

void LayoutFields::Fail(std::string_view problem) const {
    problems_->push_back(fmt::format("{}: {}", context_, problem));
    throw LayoutPieceLeftOut{};
}

// Checks the JSON type first, then the limits, and converts last, because the range checks assume
// a number. An absent field gives none without a report. The limits have no effect on bool, string
// and colour fields.
template <class V>
std::optional<V> LayoutFields::Get(std::string_view key, NumberLimits limits) {
    const json* value = Take(key);
    if (!value) return std::nullopt;
    // Returns the empty optional itself, so each check can report and leave in one statement.
    const auto expected = [&](std::string_view what) -> std::optional<V> {
        Report(key, fmt::format("expected {}, got {}", what, Shown(*value)));
        return std::nullopt;
    };
    if constexpr (std::is_same_v<V, bool>) {
        if (!value->is_boolean()) return expected("true or false");
        return value->get<bool>();
    } else if constexpr (std::is_same_v<V, int>) {
        if (!IsInteger(*value)) return expected("an integer");
        if (!WithinIntegers(*value, limits)) return expected("an integer " + IntegerRange(limits));
        // The range check has already held the value to an int, so the cast loses nothing.
        return static_cast<int>(value->get<std::int64_t>());
    } else if constexpr (std::is_same_v<V, float>) {
        if (!IsNumber(*value)) return expected("a number");
        if (!WithinFloats(*value, limits)) return expected("a number " + FloatRange(limits));
        return value->get<float>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!value->is_string()) return expected("a string");
        return value->get<std::string>();
    } else if constexpr (std::is_same_v<V, Vec2>) {
        if (!AreNumbers(*value, 2)) return expected("[x, y]");
        if (!AllWithinFloats(*value, limits)) return expected("[x, y] of numbers " + FloatRange(limits));
        return Vec2{(*value)[0].get<float>(), (*value)[1].get<float>()};
    } else if constexpr (std::is_same_v<V, RectF>) {
        if (!AreNumbers(*value, 4)) return expected("[x, y, width, height]");
        if (!AllWithinFloats(*value, limits)) return expected("[x, y, width, height] of numbers " + FloatRange(limits));
        return RectF{(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
                     (*value)[3].get<float>()};
    } else {
        // Any other type stops the build here; a new one needs its own branch above and an
        // instantiation below.
        static_assert(std::is_same_v<V, Color>);
        const std::optional<Color> color = value->is_string() ? ParseHexColor(value->get<std::string>()) : std::nullopt;
        // A value that is no string and a malformed colour string both end here with the same
        // message.
        if (!color) return expected("a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return color;
    }
}

// The template's body is in this source file, so a type used elsewhere must be listed here or
// linking fails. Choice in the header relies on the string one.
template std::optional<bool> LayoutFields::Get<bool>(std::string_view, NumberLimits);
template std::optional<int> LayoutFields::Get<int>(std::string_view, NumberLimits);
template std::optional<float> LayoutFields::Get<float>(std::string_view, NumberLimits);
template std::optional<std::string> LayoutFields::Get<std::string>(std::string_view, NumberLimits);
template std::optional<Vec2> LayoutFields::Get<Vec2>(std::string_view, NumberLimits);
template std::optional<Color> LayoutFields::Get<Color>(std::string_view, NumberLimits);
template std::optional<RectF> LayoutFields::Get<RectF>(std::string_view, NumberLimits);

std::optional<LayoutFields> LayoutFields::Object(std::string_view key) {
    const json* value = Take(key);
    if (!value) return std::nullopt;
    // Tested before the nested reader is constructed, whose own check would throw and leave out
    // the whole widget or element rather than this field.
    if (!value->is_object()) {
        Report(key, fmt::format("expected an object, got {}", Shown(*value)));
        return std::nullopt;
    }
    LayoutFields nested(*value, context_, *problems_);
    // In the context "/Canvas", key "rect" makes later problems begin with "/Canvas: rect".
    nested.Narrow(key);
    // The nested reader starts with no known keys, so its unknown fields show up only if
    // ReportUnknown is called on it too.
    return nested;
}

std::vector<const json*> LayoutFields::Items(std::string_view key) {
    std::vector<const json*> items;
    const json* value = Take(key);
    if (!value) return items;
    if (!value->is_array()) {
        Report(key, fmt::format("expected a list, got {}", Shown(*value)));
        return items;
    }
    // The pointers lead into the parsed JSON and last only as long as it does. The items' types
    // are left for the caller to check.
    for (const json& item : *value) items.push_back(&item);
    return items;
}

void LayoutFields::ReportUnknown() const {
    for (const auto& [key, value] : object_->items()) {
        // Keys must match exactly, case included: "fontsize" is reported when only "fontSize" was
        // looked up.
        if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
            problems_->push_back(fmt::format("{}: unknown field '{}'", context_, key));
        }
    }
}

}  // namespace rt
