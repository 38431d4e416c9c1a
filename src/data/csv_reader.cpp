/*
 * Splits CSV text into rows of cells in a single forward pass, noting where each cell began.
 * ReadRows looks at the next byte and decides whether it ends a line, opens a quoted part, ends a
 * field or belongs to one. StartField fixes a cell's position, StoreField moves the collected text
 * into the current row, and EndLine moves that row into the result.
 */
#include "data/csv_reader.hpp"

#include <cstddef>
#include <utility>

namespace {

/// What a spreadsheet writes before the first header when it saves "UTF-8 with BOM".
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Walks the text once, byte by byte, keeping the line and column of the next byte.
class CsvScanner {
public:
    explicit CsvScanner(std::string_view text) : text_(text) {
        if (text_.starts_with(kByteOrderMark)) text_.remove_prefix(kByteOrderMark.size());
    }

    // Hands over the collected rows by move, so a scanner is good for one call.
    std::vector<CsvRow> ReadRows() {
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '\r' || c == '\n') {
                EndLine();
                // CR LF takes two advances but counts as one line, because Advance leaves the
                // count alone for a CR followed by LF.
                if (c == '\r' && Peek(1) == '\n') Advance();
                Advance();
            } else if (c == '"') {
                StartField();
                Advance();
                ReadQuoted();
                StoreField();
                // Without this the comma would store a second, empty field: "a",b has to give two
                // cells, not three.
                if (Peek() == ',') Advance();
            } else if (c == ',') {
                StartField();
                StoreField();
                Advance();
            } else {
                StartField();
                field_ += c;
                Advance();
            }
        }
        // Stores the last row when the text does not end in a line break.
        EndLine();
        return std::move(rows_);
    }

private:
    bool AtEnd() const { return position_ >= text_.size(); }
    char Peek(std::size_t ahead = 0) const {
        return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
    }

    void Advance() {
        const char c = text_[position_++];
        if (c == '\n' || (c == '\r' && Peek() != '\n')) {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
    }

    /// Inside quotes up to and including the closing quote; an unclosed quote runs to the end of the text.
    void ReadQuoted() {
        while (!AtEnd()) {
            const char c = Peek();
            // A lone quote closes the part. A doubled one falls through to the next test, which
            // adds one quote and skips both bytes.
            if (c == '"' && Peek(1) != '"') {
                Advance();
                return;
            }
            if (c == '"' || (c == '\\' && Peek(1) == '"')) {
                field_ += '"';
                Advance();
                Advance();
            } else if (c == '\\' && Peek(1) == 'n') {
                field_ += '\n';
                Advance();
                Advance();
            } else {
                field_ += c;
                Advance();
            }
        }
    }

    void StartField() {
        if (fieldStarted_) return;
        fieldStarted_ = true;
        fieldLine_ = line_;
        fieldColumn_ = column_;
    }

    void StoreField() {
        row_.cells.push_back(CsvCell{std::move(field_), fieldLine_, fieldColumn_});
        field_.clear();
        fieldStarted_ = false;
    }

    void EndLine() {
        // Only unquoted text can still be pending here. So a line a, gives one cell, while a,""
        // gives two, as the closing quote has already stored the empty one.
        if (!field_.empty()) StoreField();
        fieldStarted_ = false;
        if (row_.cells.empty()) return;
        row_.line = row_.cells.front().line;
        rows_.push_back(std::move(row_));
        row_ = CsvRow{};
    }

    std::string_view text_;
    std::size_t position_ = 0;
    int line_ = 1;
    int column_ = 1;

    std::string field_;
    bool fieldStarted_ = false;
    int fieldLine_ = 0;
    int fieldColumn_ = 0;

    CsvRow row_;
    std::vector<CsvRow> rows_;
};

}  // namespace

std::vector<CsvRow> ReadCsvRows(std::string_view text) { return CsvScanner(text).ReadRows(); }

std::string CsvProblem::ToString() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}
