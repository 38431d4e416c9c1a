#pragma once
// Reading one JSON object of a layout file: typed fields, each looked up by
// key, errors that say where they are ("/Canvas/Title: text: fontSize:
// expected an integer"), and at the end every field nobody asked for
// rejected, so a misspelt field is an error rather than quietly ignored.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/graphics.hpp"
#include "platform/core/math.hpp"

namespace rt {

/// A layout that can't be used; the message says where and why.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LayoutFields {
public:
    /// Throws unless `object` is a JSON object; `context` begins every error.
    LayoutFields(const nlohmann::json& object, std::string context);

    /// Adds a part to the context of later errors ("/Canvas/Title" becomes "/Canvas/Title: text").
    void Narrow(std::string_view part);
    const std::string& Context() const { return context_; }

    bool Has(std::string_view key) const;
    /// The field's value, or none when it is absent. V is bool, int, float,
    /// std::string, Vec2 ([x, y]), Color ("#rrggbb" or "#rrggbbaa") or RectF ([x, y, w, h]).
    template <class V>
    std::optional<V> Get(std::string_view key);
    /// A string field naming one of the table's values.
    template <class Table>
    auto Choice(std::string_view key, const Table& table) -> std::optional<typename Table::value_type::second_type>;
    /// A nested object's fields, or none when it is absent.
    std::optional<LayoutFields> Object(std::string_view key);
    /// An array field's items; empty when it is absent.
    std::vector<const nlohmann::json*> Items(std::string_view key);

    /// Throws naming the first field that was never looked up.
    void RejectUnknown() const;
    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

private:
    /// The field's value, noted as known; null when it is absent.
    const nlohmann::json* Take(std::string_view key);

    const nlohmann::json& object_;
    std::string context_;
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
    Fail(key, "'" + *name + "' is not one of " + names);
}

}  // namespace rt
