/*
 * Converts cell text by the type of the target and finds the cell that belongs to a column name.
 * CsvTable::Parse reads the rows and lets BindHeader map header texts to column indexes; CellOf
 * uses that map both for filling records and for placing problems. The numeric conversions share
 * ParseNumber, and lists call ParseCsvValue again for each piece. Targets are written last, so a
 * failed conversion leaves them alone.
 */
#include "data/csv_records.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

/// Designers write "+5" now and then; std::from_chars only knows the minus sign.
std::string_view NumberText(std::string_view text) {
    text = TrimBlanks(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and be read as -5. The empty result makes
        // ParseNumber refuse it.
        if (text.starts_with('-')) return {};
    }
    return text;
}

template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    text = NumberText(text);
    if (text.empty()) return false;
    Number parsed{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    // The whole text must be used up, so "12abc" is refused although from_chars reads 12 from it.
    // Values out of range arrive as an error.
    if (error != std::errc{} || stop != end) return false;
    if constexpr (std::is_floating_point_v<Number>) {
        // from_chars also accepts "inf" and "nan", which are no use as table values.
        if (!std::isfinite(parsed)) return false;
    }
    value = parsed;
    return true;
}

/// Exactly half-way values go to the even neighbour, as the tables were always read.
double RoundHalfToEven(double value) {
    // For 2.5 the fraction is 0.5, and 2 * round(1.25) gives 2; for 3.5, 2 * round(1.75) gives 4.
    // Plain std::round would turn 2.5 into 3.
    if (std::abs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

template <class Element>
bool ParseList(std::string_view text, std::vector<Element>& value) {
    std::vector<Element> elements;
    for (std::string_view piece : SplitAt(text, ',')) {
        // An empty piece is converted like any other: "1,,2" fails as a list of integers but gives
        // three strings, the middle one empty.
        if (!ParseCsvValue(piece, elements.emplace_back())) return false;
    }
    value = std::move(elements);
    return true;
}

}  // namespace

// "Max_Speed 2" becomes "maxspeed2". A header without ASCII letters or digits gives an empty key.
std::string NormalisedHeaderKey(std::string_view headerText) {
    std::string key;
    for (char c : headerText) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            key += c;
        } else if (c >= 'A' && c <= 'Z') {
            key += static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

// Stricter than the int overload below: "3.0" is refused here but read as 3 there.
std::optional<int> ParseCsvInteger(std::string_view text) {
    int value = 0;
    if (!ParseNumber(text, value)) return std::nullopt;
    return value;
}

bool ParseCsvValue(std::string_view text, int& value) {
    if (text.find('.') == std::string_view::npos) return ParseNumber(text, value);
    float number = 0;
    if (!ParseNumber(text, number)) return false;
    const double rounded = RoundHalfToEven(number);
    // Checked while still a double, because casting a value outside int's range is undefined.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(rounded);
    return true;
}

bool ParseCsvValue(std::string_view text, float& value) { return ParseNumber(text, value); }

bool ParseCsvValue(std::string_view text, double& value) { return ParseNumber(text, value); }

bool ParseCsvValue(std::string_view text, std::string& value) {
    value = text;
    return true;
}

bool ParseCsvValue(std::string_view text, Quorvane::BigAmount& value) {
    const std::string_view signedDigits = TrimBlanks(text);
    std::string_view digits = signedDigits;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    // After one sign only digits may remain, so "+", "-" and "+-5" all stop here.
    if (!IsDigits(digits)) return false;
    // A minus is passed on with the digits, a plus is dropped: "-7" stays "-7" and "+7" becomes
    // "7".
    const std::optional<Quorvane::BigAmount> amount = Quorvane::BigAmount::Parse(negative ? signedDigits : digits);
    if (!amount) return false;
    value = *amount;
    return true;
}

bool ParseCsvValue(std::string_view text, std::vector<int>& value) { return ParseList(text, value); }

bool ParseCsvValue(std::string_view text, std::vector<std::string>& value) { return ParseList(text, value); }

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // For the last piece end is npos, and substr cuts the huge count down to what is left. The
        // pieces are views into `text`, which must outlive them.
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

std::optional<CsvTable> CsvTable::Parse(std::string_view text, std::string_view fileName,
                                        std::vector<CsvProblem>& problems) {
    CsvTable table(fileName, ReadCsvRows(text));
    if (table.rows_.empty()) {
        problems.push_back(table.Problem(1, 1, "the table has no header row"));
        return std::nullopt;
    }
    if (!table.BindHeader(problems)) return std::nullopt;
    return table;
}

// A column is known by its exact text and, unless another column took it first,
// by its normalised key; exact texts always win, so "id" beats an earlier "ID".
bool CsvTable::BindHeader(std::vector<CsvProblem>& problems) {
    const std::vector<CsvCell>& cells = HeaderRow().cells;
    std::map<std::string_view, const CsvCell*> cellByText;
    bool unique = true;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const CsvCell& cell = cells[index];
        // Only identical texts count as repeats; "ID" and "id" may stand side by side. The loop
        // goes on after a repeat so that each one is reported.
        const auto [earlier, isNew] = cellByText.try_emplace(cell.text, &cell);
        if (!isNew) {
            problems.push_back(Problem(cell.line, cell.column,
                                       "header '" + cell.text + "' repeats the header at column " +
                                           std::to_string(earlier->second->column)));
            unique = false;
            continue;
        }
        // With "ID" in column 0 and "id" in column 1, the key "id" first points to 0 and is then
        // overwritten with 1. In the reverse order try_emplace keeps "id" at 0. Indexes rather
        // than pointers are stored, so the binding survives moving the table.
        columnByKey_.insert_or_assign(cell.text, index);
        columnByKey_.try_emplace(NormalisedHeaderKey(cell.text), index);
    }
    return unique;
}

const CsvCell* CsvTable::CellOf(const CsvRow& row, std::string_view key) const {
    const auto found = columnByKey_.find(key);
    // A row may be shorter than the header, since the reader drops an empty last field. Such a
    // cell counts as absent.
    if (found == columnByKey_.end() || found->second >= row.cells.size()) return nullptr;
    return &row.cells[found->second];
}

CsvProblem CsvTable::Problem(int line, int column, std::string message) const {
    return CsvProblem{fileName_, line, column, std::move(message)};
}

CsvProblem CsvTable::ProblemAt(const CsvRow& row, std::string_view key, std::string message) const {
    if (const CsvCell* cell = CellOf(row, key)) return Problem(cell->line, cell->column, std::move(message));
    return Problem(row.line, row.cells.front().column, std::move(message));
}
