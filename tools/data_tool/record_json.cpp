/*
 * Converts the parsed tables to JSON by walking each record type's column list. RecordAsJson hands
 * each member to the ValueAsJson overload for its type, LevelAsJson adds a level's road and
 * decorations, and RowsAsJson collects the rows into an array. The ordered JSON type keeps members
 * in the order they were added.
 */
#include "data_tool/record_json.hpp"

#include "data/table_columns.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <string>
#include <variant>

namespace {

using json = nlohmann::ordered_json;

// Takes the types without an overload of their own; for a float or a BigAmount the plain functions
// below win over the template.
template <class Value>
json ValueAsJson(const Value& value) {
    return value;
}

json ValueAsJson(const Quorvane::BigAmount& amount) { return amount.ToString(); }

// The shortest text that reads back as the same float, so 1.004 shows as 1.004 rather than as its double.
json ValueAsJson(float value) {
    // Long enough for the shortest form of any float, so the conversion can't run out of room. The
    // text has no terminator, hence the end pointer.
    std::array<char, 32> text{};
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    double shortest = 0;
    std::from_chars(text.data(), end, shortest);
    return shortest;
}

/// One member per column, named as the column, in the table's column order.
template <class Record>
json RecordAsJson(const Record& record) {
    json object = json::object();
    for (const CsvField<Record>& field : TableColumns<Record>()) {
        std::visit([&](auto member) { object[std::string(field.name)] = ValueAsJson(record.*member); }, field.member);
    }
    return object;
}

json LevelAsJson(const data::Level& level) {
    json object = RecordAsJson(level);
    object["roadArr"] = level.roadArr;
    json decorations = json::object();
    // JSON keys must be text, so segment 3 is stored under "3".
    for (const auto& [segment, pairs] : level.partDic) decorations[std::to_string(segment)] = pairs;
    object["partDic"] = std::move(decorations);
    return object;
}

template <class Record, class Convert>
json RowsAsJson(const std::vector<Record>& records, Convert convert) {
    json rows = json::array();
    for (const Record& record : records) rows.push_back(convert(record));
    return rows;
}

template <class Record>
json RowsAsJson(const std::vector<Record>& records) {
    return RowsAsJson(records, RecordAsJson<Record>);
}

}  // namespace

json TableAsJson(const ConfigTables& tables, TableKind kind) {
    switch (kind) {
        case TableKind::Level: return RowsAsJson(tables.levels, LevelAsJson);
        case TableKind::Car: return RowsAsJson(tables.cars);
        case TableKind::Base: return RecordAsJson(tables.baseConfig);
        case TableKind::Rand: return RowsAsJson(tables.randDatas);
        case TableKind::Lan: return RowsAsJson(tables.lans);
        case TableKind::Shop: return RowsAsJson(tables.shops);
    }
    // Reached only by a value outside the listed kinds, which gives JSON null.
    return nullptr;
}
