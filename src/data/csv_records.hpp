#pragma once
// Turns CSV rows into records. The first row names the columns; each record
// type lists its fields once, as {"column", &Record::member} entries, and every
// cell is converted by the member's type.

#include "data/csv_reader.hpp"
#include "foundation/big_amount.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

/// The header key a cell is also known by: a-z and digits kept, A-Z lowered, all else dropped.
std::string NormalisedHeaderKey(std::string_view headerText);

// Cell conversions. Each returns false, leaving `value` as it was, when the text is not of that type.

/// A decimal integer; text with a "." is read as a float and rounded to the nearest integer, halves to even.
bool ParseCsvValue(std::string_view text, int& value);
/// A decimal number with "." as the decimal point.
bool ParseCsvValue(std::string_view text, float& value);
bool ParseCsvValue(std::string_view text, double& value);
/// Text is kept as it is.
bool ParseCsvValue(std::string_view text, std::string& value);
/// An optional sign and decimal digits, blanks around them allowed.
bool ParseCsvValue(std::string_view text, Quorvane::BigAmount& value);
/// The cell split at every comma, each piece converted as an element.
bool ParseCsvValue(std::string_view text, std::vector<int>& value);
bool ParseCsvValue(std::string_view text, std::vector<std::string>& value);

/// A whole decimal integer and nothing else (blanks around it and a sign allowed).
std::optional<int> ParseCsvInteger(std::string_view text);

/// The pieces between separators, empty ones included: n separators give n + 1 pieces.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

/// What a cell of that type should hold, for problem reports.
template <class Value>
constexpr std::string_view kCsvValueDescription = "a value";
template <>
inline constexpr std::string_view kCsvValueDescription<int> = "an integer";
template <>
inline constexpr std::string_view kCsvValueDescription<float> = "a number";
template <>
inline constexpr std::string_view kCsvValueDescription<double> = "a number";
template <>
inline constexpr std::string_view kCsvValueDescription<Quorvane::BigAmount> = "a whole amount (sign and digits)";
template <>
inline constexpr std::string_view kCsvValueDescription<std::vector<int>> = "a list of integers";

template <class Record>
using CsvMember = std::variant<int Record::*, float Record::*, double Record::*, std::string Record::*,
                               Quorvane::BigAmount Record::*, std::vector<int> Record::*,
                               std::vector<std::string> Record::*>;

/// One record field and the column name it is read from.
template <class Record>
struct CsvField {
    std::string_view name;
    CsvMember<Record> member;
};

/// A table's rows with its first row bound as the header.
class CsvTable {
public:
    /// Reads and binds the text; nullopt, with the problems appended, when it has no
    /// header row or the header repeats a cell.
    static std::optional<CsvTable> Parse(std::string_view text, std::string_view fileName,
                                         std::vector<CsvProblem>& problems);

    const CsvRow& HeaderRow() const { return rows_.front(); }
    std::span<const CsvRow> DataRows() const { return std::span(rows_).subspan(1); }

    /// The row's cell in the column registered under `key`; nullptr when no column
    /// has that key or the row ends before it.
    const CsvCell* CellOf(const CsvRow& row, std::string_view key) const;
    /// Whether some header cell registered `key`.
    bool HasColumn(std::string_view key) const { return columnByKey_.contains(key); }

    /// A problem at that place in this table's file.
    CsvProblem Problem(int line, int column, std::string message) const;
    /// A problem at the row's cell under `key`, or at the row's start when it has none.
    CsvProblem ProblemAt(const CsvRow& row, std::string_view key, std::string message) const;

    /// Converts every non-empty cell of the row that has a field; the others keep the
    /// record's defaults. Appends a problem for each cell that does not convert.
    template <class Record>
    bool Fill(Record& record, const CsvRow& row, std::span<const CsvField<std::type_identity_t<Record>>> fields,
              std::vector<CsvProblem>& problems) const;

private:
    CsvTable(std::string_view fileName, std::vector<CsvRow> rows) : fileName_(fileName), rows_(std::move(rows)) {}
    bool BindHeader(std::vector<CsvProblem>& problems);

    std::string fileName_;
    std::vector<CsvRow> rows_;
    std::map<std::string, std::size_t, std::less<>> columnByKey_;
};

template <class Record>
bool CsvTable::Fill(Record& record, const CsvRow& row, std::span<const CsvField<std::type_identity_t<Record>>> fields,
                    std::vector<CsvProblem>& problems) const {
    bool filled = true;
    for (const CsvField<Record>& field : fields) {
        const CsvCell* cell = CellOf(row, field.name);
        if (cell == nullptr || cell->text.empty()) continue;
        std::visit(
            [&](auto member) {
                auto& value = record.*member;
                if (ParseCsvValue(cell->text, value)) return;
                using Value = std::remove_reference_t<decltype(value)>;
                problems.push_back(Problem(cell->line, cell->column,
                                           "'" + cell->text + "' in column '" + std::string(field.name) +
                                               "' is not " + std::string(kCsvValueDescription<Value>)));
                filled = false;
            },
            field.member);
    }
    return filled;
}
