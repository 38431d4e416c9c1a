#pragma once
// Reading one JSON object of a layout file: typed fields, each looked up by
// key, and at the end every field nobody asked for reported, so a misspelt
// field is noticed rather than quietly ignored.
//
// A field whose value is wrong is reported ("/Canvas/Title: text: fontSize:
// expected an integer, got \"big\"") and read as absent, so the widget keeps
// its own default and the rest of the screen still loads. What makes a whole
// widget or element unusable (a widget without a type) is reported too, then
// thrown as LayoutPieceLeftOut, which leaves out that widget or element only.

#include <nlohmann/json_fwd.hpp>

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/graphics.hpp"
#include "platform/core/math.hpp"

namespace rt {

/// What was wrong in one file, "where: what", in the order it was found.
using LayoutProblems = std::vector<std::string>;

/// Thrown once the problem is reported: the widget or element being read
/// can't be used and is left out (from the root: the whole layout is).
struct LayoutPieceLeftOut {};

/// The values a number field takes, both ends included. Every number is held
/// to its type's range as well: an int's for integers, a float's for the rest.
struct NumberLimits {
    double min = std::numeric_limits<double>::lowest();
    double max = std::numeric_limits<double>::max();
};
inline constexpr NumberLimits kShare{0, 1};  // a fraction of a whole: alphas, rates

class LayoutFields {
public:
    /// Leaves the part out unless `object` is a JSON object; `context` begins every problem.
    LayoutFields(const nlohmann::json& object, std::string context, LayoutProblems& problems);

    /// Adds a part to the context of later problems ("/Canvas/Title" becomes "/Canvas/Title: text").
    void Narrow(std::string_view part);
    const std::string& Context() const { return context_; }
    LayoutProblems& Problems() const { return *problems_; }

    bool Has(std::string_view key) const;
    /// The field's value, or none when it is absent or wrong (reported). V is
    /// bool, int, float, std::string, Vec2 ([x, y]), Color ("#rrggbb" or
    /// "#rrggbbaa") or RectF ([x, y, w, h]); the limits hold for each number.
    template <class V>
    std::optional<V> Get(std::string_view key, NumberLimits limits = {});
    /// A string field naming one of the table's values.
    template <class Table>
    auto Choice(std::string_view key, const Table& table) -> std::optional<typename Table::value_type::second_type>;
    /// A nested object's fields, or none when it is absent or not an object.
    std::optional<LayoutFields> Object(std::string_view key);
    /// An array field's items; empty when it is absent or not a list.
    std::vector<const nlohmann::json*> Items(std::string_view key);

    /// Reports every field that was never looked up.
    void ReportUnknown() const;
    /// Notes what is wrong with the field; it is then read as absent.
    void Report(std::string_view key, std::string_view problem) const;
    /// Reports that the widget or element these fields describe can't be used, and leaves it out.
    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    /// The field's value, noted as known; null when it is absent.
    const nlohmann::json* Take(std::string_view key);
    std::string Where(std::string_view key, std::string_view problem) const;

    const nlohmann::json* object_;
    std::string context_;
    LayoutProblems* problems_;
    std::vector<std::string> known_;
};

template <class Table>
auto LayoutFields::Choice(std::string_view key, const Table& table)
    -> std::optional<typename Table::value_type::second_type> {
    const std::optional<std::string> name = Get<std::string>(key);
    if (!name) return std::nullopt;
    std::string names;
    for (const auto& [choice, value] : table) {
        if (choice == *name) return value;
        names += names.empty() ? "" : ", ";
        names += choice;
    }
    Report(key, "'" + *name + "' is not one of " + names);
    return std::nullopt;
}

}  // namespace rt
