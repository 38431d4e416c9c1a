// How table text splits into rows and cells, and where each cell is reported.
#include <gtest/gtest.h>

#include "data/csv_reader.hpp"

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::vector<std::string>>;

// Drops the positions and keeps the texts, so that whole results can be compared with nested
// lists.
Texts CellTexts(std::string_view text) {
    Texts rows;
    for (const CsvRow& row : ReadCsvRows(text)) {
        // This reference is used only until the next row is added, since growing the vector may
        // move its elements.
        std::vector<std::string>& cells = rows.emplace_back();
        for (const CsvCell& cell : row.cells) cells.push_back(cell.text);
    }
    return rows;
}

struct DialectCase {
    const char* name;
    std::string_view text;
    Texts rows;
};

class CsvDialect : public testing::TestWithParam<DialectCase> {};

TEST_P(CsvDialect, SplitsIntoRowsAndCells) { EXPECT_EQ(CellTexts(GetParam().text), GetParam().rows); }

// A closing quote ends its cell and swallows one comma directly after it, so "a",,b gives a, an
// empty cell and b, while text following the quote starts a new cell. A quote inside a field opens
// a quoted part without starting a new cell. In the back-to-back case the doubled quote yields
// a"b, then the blank begins the next cell and the quote after it continues that cell, giving "
// c". An empty cell at a line end survives only if it is quoted or alone in its row.
const DialectCase kDialectCases[] = {
    {"PlainCells", "a,b,c", {{"a", "b", "c"}}},
    {"EmptyMiddleCell", "a,,b", {{"a", "", "b"}}},
    {"LeadingComma", ",a", {{"", "a"}}},
    {"TrailingCommaAddsNoCell", "a,b,", {{"a", "b"}}},
    {"LoneCommaKeepsOneEmptyCell", ",", {{""}}},
    {"BlanksAreText", " a , b ", {{" a ", " b "}}},
    {"LineEndings", "a\rb\nc\r\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
    {"BlankLinesSkipped", "\n\r\n\r\ra\n\n\r\nb\r\n", {{"a"}, {"b"}}},
    {"EmptyText", "", {}},
    {"QuotedComma", "\"a,b\",c", {{"a,b", "c"}}},
    {"QuotedLineBreaks", "\"one\ntwo\r\nthree\"", {{"one\ntwo\r\nthree"}}},
    {"DoubledQuote", "\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
    {"BackslashQuote", "\"say \\\"hi\\\"\"", {{"say \"hi\""}}},
    {"BackslashN", "\"a\\nb\"", {{"a\nb"}}},
    {"OtherBackslashKept", "\"C:\\dir\\table\"", {{"C:\\dir\\table"}}},
    {"BackslashOutsideQuotesKept", "a\\nb", {{"a\\nb"}}},
    {"EmptyQuotedCellKept", "\"\",x", {{"", "x"}}},
    {"EmptyQuotedCellAtLineEndKept", "x,\"\"", {{"x", ""}}},
    {"QuoteMidFieldStartsQuotedPart", "ab\"c,d\"ef", {{"abc,d", "ef"}}},
    {"TextAfterClosingQuoteStartsNextCell", "\"a\"b,c", {{"a", "b", "c"}}},
    {"CommaAfterClosingQuoteConsumed", "\"a\",,b", {{"a", "", "b"}}},
    {"QuotedCellsBackToBack", "\"a\"\"b\" \"c\"", {{"a\"b", " c"}}},
    {"UnclosedQuoteRunsToEnd", "a,\"open\nstill", {{"a", "open\nstill"}}},
    // What a spreadsheet puts before the header when it saves "UTF-8 with BOM".
    {"ByteOrderMarkDropped", "\xEF\xBB\xBFid,name\n1,a", {{"id", "name"}, {"1", "a"}}},
    {"ByteOrderMarkAfterTheStartIsText", "a,\xEF\xBB\xBF", {{"a", "\xEF\xBB\xBF"}}},
};

INSTANTIATE_TEST_SUITE_P(Rules, CsvDialect, testing::ValuesIn(kDialectCases),
                         [](const testing::TestParamInfo<DialectCase>& tested) { return tested.param.name; });

struct Position {
    int line;
    int column;
    bool operator==(const Position&) const = default;
};

std::vector<Position> CellPositions(std::string_view text) {
    std::vector<Position> positions;
    for (const CsvRow& row : ReadCsvRows(text)) {
        for (const CsvCell& cell : row.cells) positions.push_back({cell.line, cell.column});
    }
    return positions;
}

TEST(CsvPositions, CellsStartAtTheirFirstByte) {
    EXPECT_EQ(CellPositions("id,name\r\n\r\n  x,\"q\"\n7,\"multi\nline\",z"),
              (std::vector<Position>{{1, 1}, {1, 4}, {3, 1}, {3, 5}, {4, 1}, {4, 3}, {5, 7}}));
}

TEST(CsvPositions, ColumnsCountFromTheByteAfterAByteOrderMark) {
    // The mark's three bytes are not counted, so name stays at column 4. A hex escape absorbs
    // following hex digits, so a header starting with a to f would need a split literal.
    EXPECT_EQ(CellPositions("\xEF\xBB\xBFid,name\n1,a"), (std::vector<Position>{{1, 1}, {1, 4}, {2, 1}, {2, 3}}));
}

TEST(CsvPositions, EmptyCellStartsAtItsComma) {
    // The empty cell sits at the second comma, byte 3.
    EXPECT_EQ(CellPositions("a,,b"), (std::vector<Position>{{1, 1}, {1, 3}, {1, 4}}));
}

TEST(CsvPositions, QuoteMidFieldKeepsTheFieldStart) {
    // The cell abcd starts at a, not at its quote; ef starts after the closing quote, at byte 9.
    EXPECT_EQ(CellPositions("x,ab\"cd\"ef"), (std::vector<Position>{{1, 1}, {1, 3}, {1, 9}}));
}

TEST(CsvPositions, EachLineEndCountsOnce) {
    EXPECT_EQ(CellPositions("a\rb\nc\r\nd\n\re"), (std::vector<Position>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}}));
}

TEST(CsvPositions, RowLineIsWhereItsFirstCellStarts) {
    const std::vector<CsvRow> rows = ReadCsvRows("\n\n\"a\nb\",c\nd");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[1].line, 5);
}

TEST(CsvProblem, FormatsFileLineColumnAndMessage) {
    const CsvProblem problem{"level.csv", 3, 7, "'x' is not an integer"};
    EXPECT_EQ(problem.ToString(), "level.csv:3:7: 'x' is not an integer");
}

}  // namespace
