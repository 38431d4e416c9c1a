/*
 * Runs the table checker over the shipped tables and over temporary copies of them, and compares
 * the problems it reports with the expected ones. The shipped set must come back without a
 * problem. In the broken cases a text edit changes one table file in a copy, or deletes it, and
 * the single problem's file, line, column and message are compared with what the edited text
 * itself shows. The limit cases rewrite level 1 just inside and just outside a limit, largely
 * using the constants of the start grid and the scenery. The row numbers and several messages in
 * the case lists depend on the contents of the shipped tables.
 */
#include "data/table_check.hpp"

#include "data/language_keys.hpp"
#include "data/number_words.hpp"
#include "race/start_grid.hpp"
#include "data/table_ranges.hpp"
#include "data/table_texts.hpp"
#include "road/scenery_pieces.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include "platform/system/assets.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Asks for the asset root at each call, so the tables come from whatever root is set at that
// moment. Tests that need a changed table copy this folder first and write only to the copy.
fs::path ShippedTables() { return rt::Assets::Root() / "data"; }

// Starts each problem on a line of its own so that a failed expectation lists all of them. No
// problems give an empty string.
std::string Describe(const std::vector<CsvProblem>& problems) {
    std::string text;
    for (const CsvProblem& problem : problems) text += "\n  " + problem.ToString();
    return text;
}

// The broken cases build on this result: they expect exactly one problem, so a problem already in
// the shipped tables would be counted in them as well.
TEST(ShippedTables, PassTheCheck) {
    const TableSetCheck check = CheckTableFolder(ShippedTables());
    EXPECT_TRUE(check.problems.empty()) << Describe(check.problems);
}

// What the designers promise beyond the checker's rules: a level set that
// teaches every segment kind and never gets shorter.
TEST(ShippedTables, LevelsUseEverySegmentKindAndNeverShorten) {
    const TableSetCheck check = CheckTableFolder(ShippedTables());
    std::set<int> kinds;
    // Starts at 0 so that the first level passes with a road of whatever length. After that equal
    // lengths pass too, and only a shorter road fails.
    std::size_t previousLength = 0;
    for (const data::Level& level : check.tables.levels) {
        // The set drops order and repeats, so it does not matter which level brings in a segment
        // kind or how often.
        kinds.insert(level.roadArr.begin(), level.roadArr.end());
        EXPECT_GE(level.roadArr.size(), previousLength) << "level " << level.id;
        previousLength = level.roadArr.size();
    }
    // Equality works both ways: a kind that no level uses fails, and so does a code outside 1 to
    // 9.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_GE(check.tables.levels.size(), 20u);
    EXPECT_GE(check.tables.cars.size(), 30u);
}

TEST(GameLanguageKeys, AreDistinctLanguageKeys) {
    std::set<std::string_view> seen;
    for (std::string_view key : GameLanguageKeys()) {
        EXPECT_TRUE(key.starts_with("lan.")) << key;
        // The insert reports false in its second member when the key is already in the set, which
        // is how a repeated key is found.
        EXPECT_TRUE(seen.insert(key).second) << key << " is listed twice";
    }
}

// Broken sets: the shipped tables with one thing broken, each of which must
// come back as exactly one problem at the cell that shows it.

using TextEdit = std::function<std::string(const std::string&)>;

// Splits at line feeds, quoted or not. A final line feed adds no empty line, so "a\nb\n" gives two
// lines and the size is also the number of the last line, which ExpectedLine relies on.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Ends every line with a line feed, the last one included, so a text that came without a final
// line feed gains one.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

/// Line numbers count from 1, the header being line 1.
TextEdit ReplaceLine(int line, std::string row) {
    // Captures by value because the edit is kept in a case list and runs long after the arguments
    // are gone.
    return [=](const std::string& text) {
        std::vector<std::string> lines = Lines(text);
        lines.at(static_cast<std::size_t>(line - 1)) = row;
        return Joined(lines);
    };
}

// The rows below move up by one line. The line has to exist, because erase() does no bounds check
// as at() does in ReplaceLine.
TextEdit RemoveLine(int line) {
    return [=](const std::string& text) {
        std::vector<std::string> lines = Lines(text);
        lines.erase(lines.begin() + (line - 1));
        return Joined(lines);
    };
}

// Drops every line with this start. The caller ends the key with its comma so that longer keys
// beginning with the same letters stay. Without a match the rows stay as they are, and the checker
// then has nothing to report.
TextEdit RemoveLineStartingWith(std::string start) {
    return [=](const std::string& text) {
        std::vector<std::string> lines = Lines(text);
        std::erase_if(lines, [&](const std::string& line) { return line.starts_with(start); });
        return Joined(lines);
    };
}

// Needs a text with at least one line, because front() has no result for an empty list.
TextEdit RemoveLinesAfterTheHeader() {
    return [](const std::string& text) { return Lines(text).front() + "\n"; };
}

// The text is taken by value because replace() changes it in place. The searched text must occur:
// otherwise find() gives npos and replace() throws. A leading line feed in it ties the match to
// the start of a row, as in "\n1,1," for the data row of base.csv.
TextEdit ReplaceFirst(std::string from, std::string to) {
    return [=](std::string text) { return text.replace(text.find(from), from.size(), to); };
}

// The row is added to the text as it stands, so the file has to end with a line feed. Otherwise
// the row would continue the last line and no longer be a row of its own.
TextEdit AppendLine(std::string row) {
    return [=](const std::string& text) { return text + row + "\n"; };
}

/// No edit at all: the file is deleted.
const TextEdit kDeleteFile;

/// The expected line of a problem in an appended row.
constexpr int kLastLine = -1;

// A valid row for level 1 whose defaults pass the check, so a case changes only the cell it is
// about. The arguments go in as raw CSV text: a cell that contains commas must bring its own
// quotes, as "\"3,4\"" does for two npc cars. The default decoration puts piece 5 on attach point
// 2 of segment 2, which lies on each road used with it.
std::string LevelOne(std::string road, std::string part = "2~2~5", std::string npc = "", std::string ai = "0",
                     std::string scale = "1") {
    return "1,100,5,60,1,1,1,1,1," + scale + "," + road + "," + part + "," + npc + "," + ai;
}

// A valid row for car 1 with three cells open to change: the key of its name, which needs a row in
// lan.csv, the seconds between payouts, and the wheel cell that ends the row.
std::string CarOne(std::string name = "lan.car.1", std::string time = "2", std::string wheel = "1") {
    return "1," + name + ",car_01,0,6,5,5,8,1,#C8B48C," + time + ",10,10,100,1.1,0,20,5,0,1,1," + wheel;
}

// The one data row of base.csv. The sign-in rewards are a single cell of seven numbers separated
// by commas, so the argument includes the quotes around them.
std::string BaseRow(std::string signReward = "\"10,15,20,25,30,40,60\"", std::string gasTime = "600",
                    std::string useGas = "1") {
    return "1,1,20,1800,300,300,7200,20,5,10,1,5," + useGas + "," + gasTime + "," + signReward +
           ",300,50,5,15,2,20,5,15,2,30,3,3,3,1,1800,5,5";
}

// One change to one table, together with the place and the wording of the problem it must cause.
struct BrokenCase {
    std::string name;
    TableKind table;
    TextEdit edit;  // empty: the file is deleted
    int line;       // kLastLine: the edited file's last line
    /// The offending cell is the first occurrence of this text in that line; empty: column 1.
    std::string cellStart;
    // Only a part of the problem's message, found by search, so a case can leave out wording that
    // it does not depend on.
    std::string message;
};

// The test framework prints a parameter through this operator. Without it a failure would show the
// bytes of the struct instead of the case's name.
std::ostream& operator<<(std::ostream& out, const BrokenCase& brokenCase) { return out << brokenCase.name; }

// Binary mode keeps line ends and bytes outside ASCII exactly as stored, so columns counted in the
// text match those in the file. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

// Binary mode again, so that a line feed is not widened to two characters on Windows. An earlier,
// longer content is cut off first.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// Sets up a full table set with one case's change applied, and works out the expected position
// from the edited text. The framework builds a new fixture for each case, so no edit reaches
// another case.
class BrokenTables : public testing::TestWithParam<BrokenCase> {
protected:
    void SetUp() override {
        // Copies the whole set and not just the table under test, because checks reach across
        // tables: car names are looked up in lan.csv and npc cars in car.csv.
        fs::copy(ShippedTables(), folder_.Path(), fs::copy_options::recursive);
        const BrokenCase& brokenCase = GetParam();
        const fs::path file = folder_.Path() / TableFileName(brokenCase.table);
        // An empty std::function counts as false, which is how kDeleteFile is recognised. The
        // edited text then stays empty, so such a case has to give a real line number and no cell
        // text.
        if (!brokenCase.edit) {
            fs::remove(file);
            return;
        }
        // The edited text is kept because the expected line and column are worked out from it.
        editedText_ = brokenCase.edit(ReadFile(file));
        WriteFile(file, editedText_);
    }

    int ExpectedLine() const {
        const int line = GetParam().line;
        return line == kLastLine ? static_cast<int>(Lines(editedText_).size()) : line;
    }

    // Counts bytes from 1. For UnknownRoadCode the row starts "1,100,5,60,1,1,1,1,1,1,", which is
    // 23 bytes, so the road cell is expected at column 24.
    int ExpectedColumn() const {
        if (GetParam().cellStart.empty()) return 1;
        const std::string line = Lines(editedText_).at(static_cast<std::size_t>(ExpectedLine() - 1));
        const std::size_t at = line.find(GetParam().cellStart);
        // An ASSERT cannot stand here, since it returns without a value and this function returns
        // an int. A text that is not found goes on as column 0, because npos becomes -1 in the
        // cast.
        EXPECT_NE(at, std::string::npos) << "the case's cell is not in line " << ExpectedLine();
        return static_cast<int>(at) + 1;
    }

    rt::testing::TempFolder folder_{"table-check"};
    // The changed file as the checker will read it; empty when the case deletes the file.
    std::string editedText_;
};

TEST_P(BrokenTables, GiveOneProblemAtTheOffendingCell) {
    const BrokenCase& brokenCase = GetParam();
    const TableSetCheck check = CheckTableFolder(folder_.Path());
    // Has to stop the test, not just record a failure, because front() below needs an element. The
    // count also shows that one mistake does not bring further problems with it.
    ASSERT_EQ(check.problems.size(), 1u) << Describe(check.problems);
    const CsvProblem& problem = check.problems.front();
    // The problem holds the path inside the checked folder, not the bare file name.
    EXPECT_EQ(problem.file, TableFilePath(folder_.Path(), brokenCase.table));
    EXPECT_EQ(problem.line, ExpectedLine());
    EXPECT_EQ(problem.column, ExpectedColumn());
    EXPECT_NE(problem.message.find(brokenCase.message), std::string::npos) << problem.message;
}

// Each cell text must first occur at the start of the offending cell, so some reach into the next
// one. For a scale of 0, "0,1~1" skips the zeros of 100 and 60, which are followed by other text.
// Problems with a whole row or table have no cell text and are expected at column 1. Some numbers
// follow from sums: two npc cars and seven ai entries make 9 computer cars, and a weight of
// 2147483600 plus the 69 of the other prizes exceeds 2147483647. Rows added to or removed from a
// shipped table may need new line numbers here.
const BrokenCase kBrokenCases[] = {
    // level.csv: roads
    {"UnknownRoadCode", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~1~10~1~7")), 2, "1~1~1~1~10",
     "road entry 5 is 10, not a segment kind"},
    {"RoadCodeNotANumber", TableKind::Level, ReplaceLine(2, LevelOne("1~1~x~1~7")), 2, "1~1~x", "is not an integer"},
    {"FinishBeforeTheEnd", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~7~1~7")), 2, "1~1~1~7",
     "road entry 4 of 6 is a Finish"},
    {"NoFinish", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~1~2~1")), 2, "1~1~1~1~2", "must end with a Finish"},
    {"FinishOnTheStartSegment", TableKind::Level, ReplaceLine(2, LevelOne("1~1~7")), 2, "1~1~7",
     "after the third segment"},
    {"TurnBeforeTheStart", TableKind::Level, ReplaceLine(2, LevelOne("1~2~1~1~7")), 2, "1~2~1",
     "road entry 2 is a turn"},
    {"RoadTurnsBackOverItself", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~2~1~2~1~2~1~7")), 2, "1~1~1~2",
     "at road entry 8 the road has turned more than half round"},
    // A left back turn leaves heading a quarter to the right, so it adds to a right half turn.
    {"RightTurnThenTwoLeftBackTurns", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~2~1~8~1~8~1~7")), 2, "1~1~1~2",
     "at road entry 8"},
    {"ThreeBackTurnsOneWay", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~8~1~8~1~8~1~7")), 2, "1~1~1~8",
     "at road entry 8"},
    {"RoadRunsAcrossABackTurnsLoop", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~1~9~1~4~1~7")), 2, "1~1~1~1~9",
     "road entries 5 and 9 overlap"},
    // level.csv: decorations and rivals
    {"DecorationBeyondTheRoad", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~1~7", "6~1~1")), 2, "6~1~1",
     "segment 6 is not on the road of 5 segments"},
    {"DecorationOnAttachPointFour", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~1~7", "2~4~1")), 2, "2~4~1",
     "attach point 4 is not 1 to 3"},
    {"DecorationPieceSeven", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~1~7", "2~1~7")), 2, "2~1~7",
     "piece 7 is not 1 to 6"},
    {"TwoDecorationsOnOneAttachPoint", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~1~7", "\"2~1~5,2~1~6\"")), 2,
     "\"2~1~5", "already holds '2~1~5'"},
    {"DecorationOfTwoPieces", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~1~7", "2~1")), 2, "2~1,",
     "is not three integers"},
    {"NineComputerCars", TableKind::Level,
     ReplaceLine(2, LevelOne("1~1~1~1~7", "2~2~5", "\"3,4\"", "\"0,0,1,1,2,2,3\"")), 2, "\"0,0", "9 computer cars"},
    {"NegativeAiStep", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~1~7", "2~2~5", "", "-1")), 2, "-1",
     "ai entry -1 is below 0"},
    {"NpcCarNotInTheCarTable", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~1~7", "2~2~5", "99")), 2, "99",
     "npc car 99 is not in car.csv"},
    {"RoadScaleZero", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~1~7", "2~2~5", "", "0", "0")), 2, "0,1~1",
     "scale 0 is not 0.8 to 1.2"},
    {"RoadScaleAThousand", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~1~7", "2~2~5", "", "0", "1000")), 2,
     "1000", "scale 1000 is not 0.8 to 1.2"},
    {"RoadScaleOfTheOrderOfTheUniverse", TableKind::Level,
     ReplaceLine(2, LevelOne("1~1~1~1~7", "2~2~5", "", "0", "1e30")), 2, "1e30", "scale 1e30 is not 0.8 to 1.2"},
    {"AiStepBelowTheFirstCar", TableKind::Level, ReplaceLine(2, LevelOne("1~1~1~1~7", "2~2~5", "", "2147483647")), 2,
     "2147483647", "car.csv has 36 cars, so an entry is at most 35"},
    {"RaceThatPaysNoGold", TableKind::Level, ReplaceLine(2, "1,100,5,0,1,1,1,1,1,1,1~1~1~1~7,2~2~5,,0"), 2, "0,1,1",
     "goldTimes 0 is not at least 1"},
    {"LevelThatCutsTheIncome", TableKind::Level, ReplaceLine(2, "1,0,5,60,1,1,1,1,1,1,1~1~1~1~7,2~2~5,,0"), 2, "0,5",
     "buff 0 is not at least 100"},
    {"LevelsHeaderOnly", TableKind::Level, RemoveLinesAfterTheHeader(), 1, "", "the table has no level"},
    {"LevelIdRepeated", TableKind::Level, ReplaceLine(3, "1,100,5,65,1,1,1,1,1,1,1~1~1~1~7,2~2~5,,0"), 3, "",
     "level id 1 where 2 comes next"},
    // car.csv
    {"CarNameWithoutText", TableKind::Car, ReplaceLine(2, CarOne("lan.car.none")), 2, "lan.car.none",
     "'lan.car.none' has no row in lan.csv"},
    {"PayoutEveryZeroSeconds", TableKind::Car, ReplaceLine(2, CarOne("lan.car.1", "0")), 2, "0,10,10",
     "the income rate divides by it"},
    {"TyreMarkKindZero", TableKind::Car, ReplaceLine(2, CarOne("lan.car.1", "2", "-2")), 2, "-2", "tyre-mark kind"},
    {"MergeThatLowersIncome", TableKind::Car,
     ReplaceLine(3, "2,lan.car.2,car_02,0,6,5,5,8,1,#C8B48C,2,10,4,4580,1.05,0,25,5,0,2,2,1"), 3, "4,4580",
     "car 2 earns no more per second than car 1"},
    {"CarIdSkipped", TableKind::Car,
     ReplaceLine(3, "3,lan.car.2,car_02,0,6,5,5,8,1,#C8B48C,2,10,22,4580,1.05,0,25,5,0,2,2,1"), 3, "",
     "car id 3 where 2 comes next"},
    {"PriceThatShrinksToNothing", TableKind::Car,
     ReplaceLine(2, "1,lan.car.1,car_01,0,6,5,5,8,1,#C8B48C,2,10,10,100,0.9,0,20,5,0,1,1,1"), 2, "0.9",
     "manyBuyRate 0.9 is not at least 1"},
    {"FreeDiamondCar", TableKind::Car,
     ReplaceLine(2, "1,lan.car.1,car_01,0,6,5,5,8,1,#C8B48C,2,10,10,100,1.1,0,0,5,0,1,1,1"), 2, "0,5,0",
     "diamondPrice 0 is not at least 1"},
    // A spreadsheet leaves an emptied cell empty: the game would read a price of 0.
    {"EmptyGoldPrice", TableKind::Car,
     ReplaceLine(2, "1,lan.car.1,car_01,0,6,5,5,8,1,#C8B48C,2,10,10,,1.1,0,20,5,0,1,1,1"), 2, ",1.1",
     "the row has no number in column 'firstBuy'"},
    {"RowCutBeforeItsLastCell", TableKind::Car,
     ReplaceLine(37, "36,lan.car.36,car_36,5,11.25,8.5,8.5,13.25,1.7,#A0C0E0,4.75,70,10300000000000,"
                     "24300000000000000,1.05,0,195,40,0,4,3"),
     37, "", "the row has no number in column 'wheel': the row ends before it"},
    {"MisspeltHeader", TableKind::Car, ReplaceFirst("firstBuy", "frstBuy"), 1, "frstBuy",
     "the header has no column 'firstBuy': 'frstBuy' names none of the table's columns"},
    {"GoldPriceNotAnAmount", TableKind::Car,
     ReplaceLine(2, "1,lan.car.1,car_01,0,6,5,5,8,1,#C8B48C,2,10,10,1e2,1.1,0,20,5,0,1,1,1"), 2, "1e2",
     "is not a whole amount"},
    // base.csv
    {"SixSignInDays", TableKind::Base, ReplaceLine(2, BaseRow("\"10,15,20,25,30,40\"")), 2, "\"10,",
     "seven whole numbers"},
    {"GasNeverRefills", TableKind::Base, ReplaceLine(2, BaseRow("\"10,15,20,25,30,40,60\"", "0")), 2, "0,\"10",
     "gasTime"},
    {"RaceCostsMoreThanAFullTank", TableKind::Base, ReplaceLine(2, BaseRow("\"10,15,20,25,30,40,60\"", "600", "6")), 2,
     "6,600", "a race costs 6 gas"},
    {"PricesRoundedToNothing", TableKind::Base, ReplaceFirst("\n1,1,", "\n0.4,1,"), 2, "0.4",
     "base_buy_price 0.4 is not at least 1"},
    {"PayoutsRoundedDownToNothing", TableKind::Base, ReplaceFirst("\n1,1,", "\n1,0.5,"), 2, "0.5",
     "base_profit 0.5 is not at least 1"},
    {"FreeSpeedX2", TableKind::Base, ReplaceFirst("\n1,1,20,", "\n1,1,0,"), 2, "0,1800",
     "speex2Cost 0 is not at least 1"},
    // The rating request divides the new car's id by it.
    {"RatingRequestStepBelowOne", TableKind::Base, ReplaceFirst(",1800,5,5\n", ",1800,5,-1\n"), 2, "-1",
     "likeCarLv -1 is not at least 1"},
    {"BaseWithoutDataRow", TableKind::Base, RemoveLine(2), 1, "", "no data row"},
    // rand.csv
    {"PrizeWithoutWeight", TableKind::Rand, ReplaceLine(2, "1,1,lan.rand.gold30,30,0,0,gold1,0"), 2, "0,gold1",
     "weight must be at least 1"},
    {"UnknownPrizeType", TableKind::Rand, ReplaceLine(2, "1,4,lan.rand.gold30,30,0,25,gold1,0"), 2, "4,",
     "prize type 4"},
    {"PrizeLabelWithoutText", TableKind::Rand, ReplaceLine(2, "1,1,lan.rand.none,30,0,25,gold1,0"), 2, "lan.rand.none",
     "'lan.rand.none' has no row in lan.csv"},
    {"BoxThatMultipliesByOne", TableKind::Rand, ReplaceLine(4, "3,3,lan.rand.box2,0,0,10,box1,-1"), 4, "-1",
     "multiple 2 or more"},
    {"WeightsBeyondTheDraw", TableKind::Rand, ReplaceLine(2, "1,1,lan.rand.gold30,30,0,2147483600,gold1,0"), 1, "",
     "weights add up to 2147483669, more than the draw counts to"},
    {"SevenPrizes", TableKind::Rand, RemoveLine(9), 1, "", "the table has 7"},
    {"NinePrizes", TableKind::Rand, AppendLine("9,2,lan.rand.diamond10,0,10,5,diamond1,0"), kLastLine, "",
     "never show"},
    // lan.csv
    {"RepeatedKey", TableKind::Lan, AppendLine("lan.car.1,Twin,双胞胎"), kLastLine, "", "repeats the key of line"},
    {"TextWithoutChinese", TableKind::Lan, AppendLine("lan.test.blank,Blank,\"\""), kLastLine, "\"\"",
     "no Chinese text"},
    // A spreadsheet that saved in Latin-1: "é" is the single byte 0xE9.
    {"TextInLatinOne", TableKind::Lan, AppendLine("lan.test.cafe,Caf\xE9,\xE5\x92\x96\xE5\x95\xA1"), kLastLine, "Caf",
     "the cell is not UTF-8 text (byte 4 of the cell)"},
    {"GameKeyMissing", TableKind::Lan, RemoveLineStartingWith("lan.nomoreGas,"), 1, "",
     "the game's key 'lan.nomoreGas' has no row"},
    // shop.csv
    {"ProductsOutOfOrder", TableKind::Shop, ReplaceLine(3, "tallomir_pay_item_2,0,60,$0.99,"), 3, "",
     "must be the product 'tallomir_pay_item_1'"},
    {"PackWithoutDiamonds", TableKind::Shop, ReplaceLine(3, "tallomir_pay_item_1,0,0,$0.99,"), 3, "0,$",
     "at least 1 diamond"},
    {"FourPacks", TableKind::Shop, RemoveLine(6), 1, "", "the table has 4"},
    // files
    {"MissingTable", TableKind::Rand, kDeleteFile, 1, "", "missing"},
};

// The case name becomes part of the test's name, so it must be unique in the list and consist of
// ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TableCheck, BrokenTables, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& tested) { return tested.param.name; });

// What a spreadsheet writes before the first header when it saves "UTF-8 with BOM".
TEST(TableFiles, AByteOrderMarkBeforeTheHeaderIsNoProblem) {
    const rt::testing::TempFolder folder{"table-check"};
    fs::copy(ShippedTables(), folder.Path(), fs::copy_options::recursive);
    for (TableKind kind : kAllTables) {
        const fs::path file = folder.Path() / TableFileName(kind);
        // EF BB BF is the UTF-8 byte order mark. The old content is read completely before
        // WriteFile opens the file and empties it, because arguments are evaluated before the
        // call.
        WriteFile(file, "\xEF\xBB\xBF" + ReadFile(file));
    }
    const TableSetCheck check = CheckTableFolder(folder.Path());
    EXPECT_TRUE(check.problems.empty()) << Describe(check.problems);
    // Comparing the level count makes sure that the levels were really read. A table taken for
    // empty without a complaint would otherwise pass.
    EXPECT_EQ(check.tables.levels.size(), CheckTableFolder(ShippedTables()).tables.levels.size());
}

// A folder of that name exists, so a test for existence alone would not notice that there is no
// text to read. ReadTableFile is called directly so that the other tables, absent from this
// folder, add no problems.
TEST(TableFiles, AFolderInPlaceOfATableFileCannotBeRead) {
    const rt::testing::TempFolder folder{"table-check"};
    fs::create_directory(folder.Path() / TableFileName(TableKind::Rand));
    std::vector<CsvProblem> problems;
    EXPECT_EQ(ReadTableFile(folder.Path(), TableKind::Rand, problems), std::nullopt);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front().message, "the table file is missing or cannot be read");
}

// The level checks stop exactly where the race's start grid and the road's
// scenery do: a level that uses all of the room passes, one step further is
// a problem.

constexpr std::size_t kStartSegments = start_grid::kRoadIndex + 1;
// One grid slot is left for the player's car, so the computer cars get the rest.
constexpr std::size_t kComputerSlots = start_grid::kSlotCount - 1;

// Builds the start of a road from segment kind 1: a count of 3 gives "1~1~1". The first segment is
// there from the outset, so the count should be at least 1.
std::string Straights(std::size_t count) {
    std::string road = "1";
    for (std::size_t i = 1; i < count; ++i) road += "~1";
    return road;
}

/// An ai cell asking for this many computer cars.
std::string ComputerCars(std::size_t count) {
    // The quotes keep the commas inside one cell: a count of 3 gives "0,0,0" in quotes. Each entry
    // is 0, which is valid as an ai step, so only the number of cars can cause a problem. The
    // count should be at least 1.
    std::string cell = "\"0";
    for (std::size_t i = 1; i < count; ++i) cell += ",0";
    return cell + "\"";
}

// Stays on segment 2, which the roads used with it have, so only the attach point and the piece
// can be out of range.
std::string Decoration(int attachPoint, int piece) {
    return "2~" + std::to_string(attachPoint) + "~" + std::to_string(piece);
}

struct LimitCase {
    std::string name;
    std::string levelOne;
    /// Empty: the tables pass; else the one problem's message holds this.
    std::string problem;
};

std::ostream& operator<<(std::ostream& out, const LimitCase& limitCase) { return out << limitCase.name; }

// Only carries the parameter; the test body makes its own folder.
class LevelLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(LevelLimits, FollowTheStartGridAndTheScenery) {
    const rt::testing::TempFolder folder{"table-check"};
    fs::copy(ShippedTables(), folder.Path(), fs::copy_options::recursive);
    const fs::path levels = folder.Path() / TableFileName(TableKind::Level);
    // ReplaceLine returns an edit, which is applied at once to the text just read. The row
    // replaced is level 1, right below the header.
    WriteFile(levels, ReplaceLine(2, GetParam().levelOne)(ReadFile(levels)));

    const TableSetCheck check = CheckTableFolder(folder.Path());
    // The inner side of a limit: no problem at all may come back, and the checks for a single
    // problem below do not apply.
    if (GetParam().problem.empty()) {
        EXPECT_TRUE(check.problems.empty()) << Describe(check.problems);
        return;
    }
    ASSERT_EQ(check.problems.size(), 1u) << Describe(check.problems);
    EXPECT_NE(check.problems.front().message.find(GetParam().problem), std::string::npos)
        << check.problems.front().message;
}

// The cases stand on both sides of a limit. With three start segments, "1~1~1~2~1~7" passes and
// "1~1~2~1~7" has its turn on entry 3. Cases built from constants move along when the game's
// limits change, but 0.79, 1.21, the range in their messages and the ai steps are written out and
// have to be changed by hand. With 36 cars a step of 35 still reaches car 1, and 36 goes below it.
const LimitCase kLimitCases[] = {
    {"EveryComputerSlotTaken", LevelOne("1~1~1~1~7", "2~2~5", "", ComputerCars(kComputerSlots)), ""},
    {"OneComputerCarMoreThanTheGridHolds", LevelOne("1~1~1~1~7", "2~2~5", "", ComputerCars(kComputerSlots + 1)),
     "do not fit the start grid: at most " + std::to_string(kComputerSlots)},
    {"TurnRightAfterTheStartSegment", LevelOne(Straights(kStartSegments) + "~2~1~7"), ""},
    {"TurnOnTheStartSegment", LevelOne(Straights(kStartSegments - 1) + "~2~1~7"),
     "road entry " + std::to_string(kStartSegments) + " is a turn (2): the cars line up on the first " +
         CountInWords(kStartSegments) + " segments"},
    {"FinishRightAfterTheStartSegment", LevelOne(Straights(kStartSegments) + "~7"), ""},
    {"FinishOnTheStartSegment", LevelOne(Straights(kStartSegments - 1) + "~7"),
     "the race starts on the " + PlaceInWords(kStartSegments)},
    {"LastPieceOnTheLastAttachPoint", LevelOne("1~1~1~1~7", Decoration(kAttachPointsPerSegment, kRoadCompCount)),
     ""},
    {"AttachPointPastTheLast", LevelOne("1~1~1~1~7", Decoration(kAttachPointsPerSegment + 1, 1)),
     "is not 1 to " + std::to_string(kAttachPointsPerSegment)},
    {"PiecePastTheLast", LevelOne("1~1~1~1~7", Decoration(1, kRoadCompCount + 1)),
     "is not 1 to " + std::to_string(kRoadCompCount)},
    {"NarrowestRoad", LevelOne("1~1~1~1~7", "2~2~5", "", "0", table_texts::NumberText(kLeastRoadScale)), ""},
    {"NarrowerThanTheNarrowestRoad", LevelOne("1~1~1~1~7", "2~2~5", "", "0", "0.79"), "scale 0.79 is not 0.8 to 1.2"},
    {"WidestRoad", LevelOne("1~1~1~1~7", "2~2~5", "", "0", table_texts::NumberText(kMostRoadScale)), ""},
    {"WiderThanTheWidestRoad", LevelOne("1~1~1~1~7", "2~2~5", "", "0", "1.21"), "scale 1.21 is not 0.8 to 1.2"},
    {"RivalOnTheFirstCarBelowTheLast", LevelOne("1~1~1~1~7", "2~2~5", "", "35"), ""},
    {"RivalBelowTheFirstCar", LevelOne("1~1~1~1~7", "2~2~5", "", "36"), "ai entry 36 steps below the lowest car"},
};

// Both suites can use the same prefix because the fixture's name follows it, as in
// TableCheck/LevelLimits.
INSTANTIATE_TEST_SUITE_P(TableCheck, LevelLimits, testing::ValuesIn(kLimitCases),
                         [](const testing::TestParamInfo<LimitCase>& tested) { return tested.param.name; });

}  // namespace
