#pragma once
// The designer tables arrive as CSV text in one fixed dialect, written by the
// configuration server and by the packed copies alike. This splits such text
// into rows of cells and remembers where each cell stood, so that a broken
// table can be reported at the exact spot.

#include <string>
#include <string_view>
#include <vector>

/// One field of a row. Lines and columns count from 1; a column counts bytes
/// from the start of its line, and a cell starts at its first byte (the
/// opening quote of a quoted cell).
struct CsvCell {
    std::string text;
    int line = 0;
    int column = 0;
};

/// A line that holds at least one field; `line` is where its first cell starts.
/// A quoted cell may span line breaks, so the next row can start several lines later.
struct CsvRow {
    int line = 0;
    std::vector<CsvCell> cells;
};

/// The rows of the text in order, blank lines and lines without fields left out.
/// A UTF-8 byte-order mark at the start is skipped: the first line's
/// columns count from the byte after it.
///
/// A line ends at CR, LF or CR LF. Outside quotes a comma ends the current
/// field even when it is empty, while a line's last field is kept only when it
/// is not empty (so "a,b," has two fields). A double quote starts a quoted part
/// even in the middle of a field; inside it "" and \" give a double quote, \n a
/// line feed, and commas and line breaks are text. The closing quote stores the
/// field at once; a comma right behind it is consumed, anything else begins the next field.
std::vector<CsvRow> ReadCsvRows(std::string_view text);

/// Something wrong with a table, at the cell that shows it.
struct CsvProblem {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;

    /// "FILE:LINE:COLUMN: message".
    std::string ToString() const;
};
