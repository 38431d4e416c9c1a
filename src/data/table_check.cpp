/*
 * Checks the texts of the game's tables and gathers the problems found, each with its place,
 * beside the loaded tables. TableSetChecker loads the whole set first and then runs each table's
 * own checks, because some of them look into another table: levels name cars, and cars and prizes
 * name language keys. Records and parsed rows are matched by index, the record giving the values
 * and the row giving the place to report. CheckTableSet starts from texts in memory, and
 * CheckTableFolder reads them from files first.
 */
#include "data/table_check.hpp"

#include "data/csv_records.hpp"
#include "data/language_keys.hpp"
#include "data/lucky_wheel.hpp"
#include "data/number_words.hpp"
#include "data/sign_in.hpp"
#include "data/table_columns.hpp"
#include "data/table_ranges.hpp"
#include "data/utf8_check.hpp"
#include "platform/system/text_file.hpp"
#include "race/start_grid.hpp"
#include "road/road_clashes.hpp"
#include "road/road_layout.hpp"
#include "road/road_types.hpp"
#include "road/scenery_pieces.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

namespace fs = std::filesystem;

/// The segments the grid stands on: the player's start segment and those before it.
constexpr std::size_t kStartSegments = start_grid::kRoadIndex + 1;
/// The grid's places but the player's.
constexpr std::size_t kMostComputerCars = start_grid::kSlotCount - 1;
// Used by both the checker and ReadTableFile, so an unreadable file gives the same message either
// way.
constexpr std::string_view kUnreadable = "the table file is missing or cannot be read";
/// Below this the yard's income rate divides by zero.
constexpr float kShortestPayoutSeconds = 0.01f;
/// The store's products in the order the shop screen gives the rows their roles: the first-pay pack, then packs 1 to 4.
constexpr std::array<std::string_view, 5> kShopProducts{
    "tallomir_first_pay", "tallomir_pay_item_1", "tallomir_pay_item_2", "tallomir_pay_item_3", "tallomir_pay_item_4"};

// Appended piece by piece: GCC 12 at -O2 warns falsely (-Wrestrict) about "'" + text + "'".
std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted.push_back('\'');
    return quoted;
}

/// A segment kind as level.csv codes it.
constexpr int CodeOf(RoadTypes kind) { return static_cast<int>(kind); }

std::string CodeText(RoadTypes kind) { return std::to_string(CodeOf(kind)); }

/// How the messages name the finish: "Finish (7)".
std::string FinishWithCode() { return "Finish (" + CodeText(RoadTypes::Finish) + ")"; }

// This is a range test, so it holds only while the segment kinds are numbered without gaps between
// the first and the last.
bool IsRoadCode(int code) { return code >= CodeOf(kFirstRoadType) && code <= CodeOf(kLastRoadType); }

/// The heading change of a segment in quarter turns, right positive. A back turn swings three
/// quarters round and so leaves heading one quarter the other way.
int QuarterTurnsOf(int code) {
    switch (static_cast<RoadTypes>(code)) {
        case RoadTypes::RightHalfTurn: return 1;
        case RoadTypes::LeftHalfTurn: return -1;
        case RoadTypes::RightFullTurn: return 2;
        case RoadTypes::LeftFullTurn: return -2;
        case RoadTypes::LeftBackTurn: return 1;
        case RoadTypes::RightBackTurn: return -1;
        default: return 0;
    }
}

/// A road whose heading stays within a half circle keeps gaining ground in one direction, so it
/// never runs back over itself; only a back turn crosses road, its own entry, and the road level
/// switches there. Gives the entry (from 1) at which the heading first leaves every half circle.
std::optional<std::size_t> EntryWhereRoadDoublesBack(const std::vector<int>& codes) {
    // Heading counts quarter turns from the start direction, and the distance between its lowest
    // and highest value decides. A right half turn followed by three left ones gives 1, 0, -1, -2:
    // the span reaches 3 at the fourth entry, which is returned. A right full turn and then a left
    // full turn gives 2, 0, a span of 2, which is exactly a half circle and passes.
    int heading = 0;
    int lowest = 0;
    int highest = 0;
    for (std::size_t index = 0; index < codes.size(); ++index) {
        heading += QuarterTurnsOf(codes[index]);
        lowest = std::min(lowest, heading);
        highest = std::max(highest, heading);
        if (highest - lowest > 2) return index + 1;
    }
    return std::nullopt;
}

bool IsStraight(int code) { return code == CodeOf(RoadTypes::Straight) || code == CodeOf(RoadTypes::ScalerRoad); }

std::string DecorationText(int segment, int attachPoint, int piece) {
    // Segment 3, attach point 2 and piece 5 give 3~2~5.
    return std::to_string(segment) + "~" + std::to_string(attachPoint) + "~" + std::to_string(piece);
}

// Divides by the payout time, so callers first make sure that time is at least
// kShortestPayoutSeconds.
double IncomePerSecond(const data::Car& car) { return car.hangUp.ToDouble() / car.time; }

/// The shortest text that reads back as the same number: 0.8 rather than 0.800000.
std::string NumberText(double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer holds it and the
    // error code of to_chars needs no look.
    std::array<char, 32> text{};
    return std::string(text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr);
}

/// Calls visit(std::type_identity<Record>{}) with the record type the table's rows fill.
template <class Visit>
void VisitRecordType(TableKind kind, Visit&& visit) {
    // Turns a kind known only at run time into a record type known at compile time, which the
    // column templates need. A kind added to TableKind needs a case here, since visit is not
    // called for a kind without one.
    switch (kind) {
        case TableKind::Level: return visit(std::type_identity<data::Level>{});
        case TableKind::Car: return visit(std::type_identity<data::Car>{});
        case TableKind::Base: return visit(std::type_identity<data::Base>{});
        case TableKind::Rand: return visit(std::type_identity<data::RandData>{});
        case TableKind::Lan: return visit(std::type_identity<data::Lan>{});
        case TableKind::Shop: return visit(std::type_identity<data::Shop>{});
    }
}

/// Whether the field holds one number: an empty cell would leave it at 0.
template <class Record>
bool IsNumberField(const CsvField<Record>& field) {
    // The member pointer may be one of several types, and the visitor asks only what type it leads
    // to. No record is needed for that, because declval inside decltype is never evaluated. Lists
    // and texts give false.
    return std::visit(
        [](auto member) {
            using Value = std::remove_reference_t<decltype(std::declval<Record&>().*member)>;
            // BigAmount is a class, which is_arithmetic_v does not count, so it is named
            // separately.
            return std::is_arithmetic_v<Value> || std::is_same_v<Value, Quorvane::BigAmount>;
        },
        field.member);
}

// Carries the state of a single check: the texts, the result being filled, and the parsed rows
// that give messages their line and column. A filled slot in csv_ also serves as the sign that a
// table is loaded, so emptying the slot keeps the later checks off that table.
class TableSetChecker {
public:
    // Keeps a reference, so the texts must live as long as the checker does.
    explicit TableSetChecker(const TableTexts& texts) : texts_(texts) {}

    // Callable on a temporary or moved checker only, because it moves the result out and so can
    // give it once.
    TableSetCheck Run() && {
        // The whole set is loaded before the first content check, so CheckRivals can count the
        // cars and CheckTextKey can look up language keys whatever the order of kAllTables.
        for (TableKind kind : kAllTables) Load(kind);
        if (Loaded(TableKind::Level)) CheckLevels();
        if (Loaded(TableKind::Car)) CheckCars();
        if (Loaded(TableKind::Base)) CheckBase();
        if (Loaded(TableKind::Rand)) CheckWheel();
        if (Loaded(TableKind::Lan)) CheckTexts();
        if (Loaded(TableKind::Shop)) CheckShop();
        return std::move(result_);
    }

private:
    /// A table that misses a column counts as not loaded: every check after this one would
    /// report its rows again for the column's absence.
    void Load(TableKind kind) {
        const TableText& table = texts_[Index(kind)];
        if (!table.text) {
            result_.problems.push_back({table.origin, 1, 1, std::string(kUnreadable)});
            return;
        }
        if (!result_.tables.Load(kind, *table.text, table.origin, result_.problems)) return;
        // The text is parsed again to keep its rows and their places for the messages. Problems of
        // this second parse go into a list that is dropped, so that none enters the result twice.
        std::vector<CsvProblem> alreadyReported;
        csv_[Index(kind)] = CsvTable::Parse(*table.text, table.origin, alreadyReported);
        CheckEncoding(kind);
        bool complete = true;
        // The visitor runs before VisitRecordType returns, so the flag it captures by reference is
        // settled for the test below.
        VisitRecordType(kind, [&]<class Record>(std::type_identity<Record>) {
            complete = CheckEveryColumnNamed<Record>(kind);
            if (complete) CheckNumbersPresent<Record>(kind);
        });
        if (!complete) {
            // Loaded reads this slot, so emptying it skips the table's own checks in Run. For the
            // language table it also stops the key lookups of the other tables, which would
            // otherwise be made against a table with a column missing.
            csv_[Index(kind)].reset();
            return;
        }
        CheckRanges(kind);
    }

    // The value of a kind indexes texts_ and csv_ directly, so the kinds must count from 0 without
    // gaps.
    static std::size_t Index(TableKind kind) { return static_cast<std::size_t>(kind); }
    bool Loaded(TableKind kind) const { return csv_[Index(kind)].has_value(); }
    // Reads the slot without testing it, so call this only where the table is known to be loaded.
    // Rows, Report and ReportAtHeader rest on the same condition.
    const CsvTable& Csv(TableKind kind) const { return *csv_[Index(kind)]; }
    std::span<const CsvRow> Rows(TableKind kind) const { return Csv(kind).DataRows(); }

    void Report(TableKind kind, const CsvRow& row, std::string_view column, std::string message) {
        result_.problems.push_back(Csv(kind).ProblemAt(row, column, std::move(message)));
    }
    /// For what the table as a whole lacks: reported at its header.
    void ReportAtHeader(TableKind kind, std::string message) {
        const CsvRow& header = Csv(kind).HeaderRow();
        // Takes the header's first cell as the place, so the header must have at least one cell.
        result_.problems.push_back(Csv(kind).Problem(header.line, header.cells.front().column, std::move(message)));
    }

    /// Ids count 1, 2, 3... in row order, so that each id names its row.
    template <class Record>
    void CheckIdsCountUp(TableKind kind, const std::vector<Record>& records, std::string_view what) {
        // The expected id comes from the row's position, not from the id before it. Ids 1, 3, 3
        // give one problem, at the second row, while 2, 3, 4 give three.
        for (std::size_t index = 0; index < records.size(); ++index) {
            const int id = records[index].id;
            const int expected = static_cast<int>(index) + 1;
            if (id != expected) {
                Report(kind, Rows(kind)[index], "id",
                       std::string(what) + " id " + std::to_string(id) + " where " + std::to_string(expected) +
                           " comes next: ids count 1, 2, 3... in row order");
            }
        }
    }

    // Every table

    void CheckEncoding(TableKind kind) {
        const CsvTable& csv = Csv(kind);
        auto check = [&](const CsvRow& row) {
            for (const CsvCell& cell : row.cells) {
                // Only the first bad byte of a cell is reported, so one cell gives one problem.
                // The position found counts from 0 and the message from 1.
                if (const std::optional<std::size_t> at = FirstNonUtf8Byte(cell.text)) {
                    result_.problems.push_back(csv.Problem(
                        cell.line, cell.column,
                        "the cell is not UTF-8 text (byte " + std::to_string(*at + 1) +
                            " of the cell): save the table as UTF-8"));
                }
            }
        };
        check(csv.HeaderRow());
        for (const CsvRow& row : csv.DataRows()) check(row);
    }

    /// A misspelt header hides its column, so each missing column is reported at a header
    /// cell that names no column, the first missing at the first such cell and so on.
    template <class Record>
    bool CheckEveryColumnNamed(TableKind kind) {
        const CsvTable& csv = Csv(kind);
        std::vector<const CsvCell*> unknown;
        for (const CsvCell& cell : csv.HeaderRow().cells) {
            const bool known = std::ranges::any_of(TableColumns<Record>(), [&](const CsvField<Record>& field) {
                // Compares addresses, not texts: a header cell is known only when the lookup of
                // some column lands on that very cell. Of two cells with the same column name, the
                // one the lookup passes over therefore counts as unknown.
                return csv.CellOf(csv.HeaderRow(), field.name) == &cell;
            });
            if (!known) unknown.push_back(&cell);
        }
        std::size_t missing = 0;
        for (const CsvField<Record>& field : TableColumns<Record>()) {
            if (csv.HasColumn(field.name)) continue;
            std::string message = "the header has no column " + Quoted(field.name);
            // With three columns missing and two unknown header cells, the first two are reported
            // at those cells, and the third, which has no cell left to point at, at the start of
            // the header.
            if (missing < unknown.size()) {
                const CsvCell& cell = *unknown[missing];
                message += ": " + Quoted(cell.text) + " names none of the table's columns";
                result_.problems.push_back(csv.Problem(cell.line, cell.column, std::move(message)));
            } else {
                ReportAtHeader(kind, std::move(message));
            }
            ++missing;
        }
        return missing == 0;
    }

    /// An empty cell would leave its number at 0: a free car, a race that pays nothing.
    template <class Record>
    void CheckNumbersPresent(TableKind kind) {
        const CsvTable& csv = Csv(kind);
        for (const CsvRow& row : csv.DataRows()) {
            for (const CsvField<Record>& field : TableColumns<Record>()) {
                // Lists and texts may be empty as far as this check goes; those that must hold
                // something are tested with their table, as the road is in CheckRoad.
                if (!IsNumberField(field)) continue;
                const CsvCell* cell = csv.CellOf(row, field.name);
                // A null cell means the row stops short of the column, and an empty text means the
                // cell is there but blank. Both leave the number unset, and the message tells them
                // apart.
                if (cell != nullptr && !cell->text.empty()) continue;
                std::string message = "the row has no number in column " + Quoted(field.name);
                if (cell == nullptr) message += ": the row ends before it";
                Report(kind, row, field.name, std::move(message));
            }
        }
    }

    void CheckRanges(TableKind kind) {
        for (const ColumnRange& range : ColumnRanges()) {
            if (range.table != kind) continue;
            for (const CsvRow& row : Rows(kind)) CheckRange(kind, row, range);
        }
    }

    void CheckRange(TableKind kind, const CsvRow& row, const ColumnRange& range) {
        const CsvCell* cell = Csv(kind).CellOf(row, range.column);
        double value = 0;
        // A cell that is absent or does not read as a number has no value to measure. Empty number
        // cells were already reported by CheckNumbersPresent.
        if (cell == nullptr || !ParseCsvValue(cell->text, value)) return;
        // Both limits belong to the range. The test asks whether the value lies inside, so a NaN,
        // which fails every comparison, is reported as well.
        if (value >= range.least && value <= range.most) return;
        // A range from 1 without an upper limit reads "at least 1", and one from 1 to 10 reads "1
        // to 10".
        const std::string limits = range.most == kNoUpperLimit
                                       ? "at least " + NumberText(range.least)
                                       : NumberText(range.least) + " to " + NumberText(range.most);
        Report(kind, row, range.column,
               std::string(range.column) + " " + cell->text + " is not " + limits + ": " + std::string(range.why));
    }

    void CheckTextKey(TableKind kind, const CsvRow& row, std::string_view column, const std::string& key) {
        // Without a loaded language table every key would look missing and bury the one real
        // problem, so the lookup is left out.
        if (!Loaded(TableKind::Lan) || result_.tables.lanDic.contains(key)) return;
        Report(kind, row, column, "language key " + Quoted(key) + " has no row in lan.csv");
    }

    // level.csv

    void CheckLevels() {
        const std::vector<data::Level>& levels = result_.tables.levels;
        // An empty table gets this one message at its header, since there is no row to report at,
        // and the loop below then has nothing to visit.
        if (levels.empty()) ReportAtHeader(TableKind::Level, "the table has no level: the game needs at least one");
        CheckIdsCountUp(TableKind::Level, levels, "level");
        for (std::size_t index = 0; index < levels.size(); ++index) {
            const CsvRow& row = Rows(TableKind::Level)[index];
            CheckRoad(row, levels[index].roadArr);
            CheckRoadClashes(row, levels[index]);
            CheckDecorations(row, levels[index]);
            CheckRivals(row, levels[index]);
        }
    }

    void CheckRoad(const CsvRow& row, const std::vector<int>& codes) {
        auto report = [&](std::string message) { Report(TableKind::Level, row, "road", std::move(message)); };
        const int finish = CodeOf(RoadTypes::Finish);
        for (std::size_t index = 0; index < codes.size(); ++index) {
            const int code = codes[index];
            const std::string entry = "road entry " + std::to_string(index + 1);
            // The branches exclude each other, so an entry gets at most one of these messages. An
            // unknown code is not called a turn as well, and a finish among the start segments is
            // reported as a finish out of place.
            if (!IsRoadCode(code)) {
                report(entry + " is " + std::to_string(code) + ", not a segment kind (" + CodeText(kFirstRoadType) +
                       " to " + CodeText(kLastRoadType) + ")");
            } else if (code == finish && index + 1 != codes.size()) {
                report(entry + " of " + std::to_string(codes.size()) + " is a " + FinishWithCode() +
                       ": the road has one finish, its last entry");
            } else if (index < kStartSegments && code != finish && !IsStraight(code)) {
                report(entry + " is a turn (" + std::to_string(code) + "): the cars line up on the first " +
                       CountInWords(kStartSegments) + " segments, which must be straights (" +
                       CodeText(RoadTypes::Straight) + " or " + CodeText(RoadTypes::ScalerRoad) + ")");
            }
        }
        // The test for an empty road must come first, because back() needs at least one entry.
        if (codes.empty() || codes.back() != finish) {
            report("the road must end with a " + FinishWithCode());
        } else if (codes.size() <= kStartSegments) {
            // The road is known to end with its finish here. If it had only kStartSegments
            // entries, the finish would be the very segment the race starts on, so one entry more
            // is the least that works.
            const std::string startSegment = PlaceInWords(kStartSegments);
            report("the finish comes after the " + startSegment +
                   " segment at the earliest: the race starts on the " + startSegment);
        }
        // Runs even when entries were reported above. A code that is not one of the turns adds
        // nothing to the heading, so an unknown one does not set this off by itself.
        if (const std::optional<std::size_t> entry = EntryWhereRoadDoublesBack(codes)) {
            report("at road entry " + std::to_string(*entry) +
                   " the road has turned more than half round and would run back over itself "
                   "(a back turn counts as a quarter turn the other way)");
        }
    }

    /// Lays the road out as the game builds it. A road with an unknown code, at a scale the
    /// segments are not built for, or already found to run back over itself is reported once,
    /// above, and not laid.
    void CheckRoadClashes(const CsvRow& row, const data::Level& level) {
        if (level.scale < kLeastRoadScale || level.scale > kMostRoadScale) return;
        if (EntryWhereRoadDoublesBack(level.roadArr)) return;
        const std::optional<RoadLayout> layout = LayOutRoad(level.roadArr, level.scale);
        if (!layout) return;
        for (const RoadClash& clash : FindRoadClashes(*layout, level.scale)) {
            // The clash counts entries from 0 and the message from 1: a clash of 2 and 5 is
            // reported as entries 3 and 6.
            const std::string entries =
                "road entries " + std::to_string(clash.first + 1) + " and " + std::to_string(clash.second + 1);
            // The measured gap is rounded to hundredths for the message, so 1.23456 is shown as
            // 1.23.
            Report(TableKind::Level, row, "road",
                   clash.overlaps ? entries + " overlap: the road runs across itself, on one road level or the other "
                                              "(only a back turn crosses road, its own entry)"
                                  : entries + " run side by side " + NumberText(std::round(clash.gap * 100) / 100) +
                                        " apart: parallel roads need " + NumberText(kLeastParallelGap) +
                                        " between their edges");
        }
    }

    void CheckDecorations(const CsvRow& row, const data::Level& level) {
        const int segments = static_cast<int>(level.roadArr.size());
        for (const auto& [segment, pairs] : level.partDic) {
            // Starts empty for each segment, because an attach point is taken only within its own
            // segment: point 2 may hold a piece on segment 3 and another on segment 4.
            std::map<int, int> pieceOnAttachPoint;
            // The list is flat, an attach point followed by its piece: 2, 5, 3, 1 puts piece 5 on
            // point 2 and piece 1 on point 3. Testing i + 1 keeps the second read inside the list,
            // and on an empty list it does not wrap as size() - 1 would.
            for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
                const int attachPoint = pairs[i];
                const int piece = pairs[i + 1];
                // segment is copied in: clang 14 cannot capture a structured binding.
                auto report = [&, segment = segment](std::string message) {
                    Report(TableKind::Level, row, "part",
                           "decoration " + Quoted(DecorationText(segment, attachPoint, piece)) + ": " +
                               std::move(message));
                };
                // The tests here do not exclude each other, so one decoration can collect a
                // message for its segment, its attach point and its piece.
                if (segment < 1 || segment > segments) {
                    report("segment " + std::to_string(segment) + " is not on the road of " + std::to_string(segments) +
                           " segments");
                }
                if (attachPoint < 1 || attachPoint > kAttachPointsPerSegment) {
                    report("attach point " + std::to_string(attachPoint) + " is not 1 to " +
                           std::to_string(kAttachPointsPerSegment));
                }
                if (piece < 1 || piece > kRoadCompCount) {
                    report("piece " + std::to_string(piece) + " is not 1 to " + std::to_string(kRoadCompCount));
                }
                // When the point is already taken, try_emplace leaves the stored piece alone. The
                // message then names the decoration that came first, and a third one on the same
                // point is also set against the first.
                const auto [earlier, isNew] = pieceOnAttachPoint.try_emplace(attachPoint, piece);
                if (!isNew) {
                    report("the attach point already holds " +
                           Quoted(DecorationText(segment, attachPoint, earlier->second)));
                }
            }
        }
    }

    void CheckRivals(const CsvRow& row, const data::Level& level) {
        // The two lists share the same places on the grid, so their sizes are added before the
        // comparison; the problem is shown at the ai column.
        if (level.ai.size() + level.npc.size() > kMostComputerCars) {
            Report(TableKind::Level, row, "ai",
                   std::to_string(level.ai.size() + level.npc.size()) +
                       " computer cars (ai and npc together) do not fit the start grid: at most " +
                       std::to_string(kMostComputerCars));
        }
        for (int stepsBelow : level.ai) {
            if (stepsBelow < 0) {
                Report(TableKind::Level, row, "ai",
                       "ai entry " + std::to_string(stepsBelow) +
                           " is below 0: entries count car levels below the player's");
            }
        }
        // The checks below depend on how many cars there are. The two above do not, so they run
        // even when car.csv failed to load.
        if (!Loaded(TableKind::Car)) return;
        const int cars = static_cast<int>(result_.tables.cars.size());
        for (int stepsBelow : level.ai) {
            // With 10 cars even a player in car 10 has only 9 cars below, so 9 is the largest
            // entry.
            if (stepsBelow >= cars) {
                Report(TableKind::Level, row, "ai",
                       "ai entry " + std::to_string(stepsBelow) + " steps below the lowest car: car.csv has " +
                           std::to_string(cars) + " cars, so an entry is at most " + std::to_string(cars - 1));
            }
        }
        for (int carId : level.npc) {
            // CheckIdsCountUp holds car ids to 1, 2, 3 and so on, so comparing with the number of
            // cars is enough to tell whether the car exists.
            if (carId < 1 || carId > cars) {
                Report(TableKind::Level, row, "npc", "npc car " + std::to_string(carId) + " is not in car.csv");
            }
        }
    }

    // car.csv

    void CheckCars() {
        const std::vector<data::Car>& cars = result_.tables.cars;
        if (cars.empty()) ReportAtHeader(TableKind::Car, "the table has no car: the game needs at least one");
        CheckIdsCountUp(TableKind::Car, cars, "car");
        for (std::size_t index = 0; index < cars.size(); ++index) {
            const CsvRow& row = Rows(TableKind::Car)[index];
            const data::Car& car = cars[index];
            auto report = [&](std::string_view column, std::string message) {
                Report(TableKind::Car, row, column, std::move(message));
            };
            CheckTextKey(TableKind::Car, row, "name", car.name);
            if (car.image.empty()) report("image", "the car has no sprite name");
            // The order keeps the division away from times near 0: this car's time is tested here,
            // and the car before it is tested again before the two incomes are compared. The first
            // car has nothing to be compared with.
            if (car.time < kShortestPayoutSeconds) {
                report("time", "a payout every " + std::to_string(car.time) +
                                   " seconds: the income rate divides by it, so it is 0.01 at least");
            } else if (index > 0 && cars[index - 1].time >= kShortestPayoutSeconds &&
                       IncomePerSecond(car) <= IncomePerSecond(cars[index - 1])) {
                // For instance, a car paying 10 every 2 seconds earns 5 a second; if the next one
                // pays 12 every 3 seconds it earns 4 and is reported, although its single payout
                // is larger. Equal incomes are reported too.
                report("hangUp", "car " + std::to_string(car.id) + " earns no more per second than car " +
                                     std::to_string(cars[index - 1].id) + ": merging two cars would not pay");
            }
        }
    }

    // base.csv

    void CheckBase() {
        const data::Base& base = result_.tables.baseConfig;
        // The settings are one record, so all messages of this check stand at the first data row.
        const CsvRow& row = Rows(TableKind::Base).front();
        auto report = [&](std::string_view column, std::string message) {
            Report(TableKind::Base, row, column, std::move(message));
        };
        if (!data::ParseSignRewards(base.signReward)) {
            report("signReward", "signReward " + Quoted(base.signReward) + " must be " +
                                     CountInWords(data::kSignInDays) +
                                     " whole numbers of diamonds, one per sign-in day, in a quoted cell");
        }
        // A cost equal to gasMax passes: a full tank then pays for exactly one race.
        if (base.useGas > base.gasMax) {
            report("useGas", "a race costs " + std::to_string(base.useGas) + " gas but the tank refills only to " +
                                 std::to_string(base.gasMax));
        }
        if (base.offlineTimeMin > base.offlineTimeMax) {
            report("offlineTimeMin", "the least paid absence is longer than the most that is paid (offlineTimeMax)");
        }
        // Each entry holds the column of a lower bound, its value, and the value of the matching
        // upper bound. Problems are shown at the lower bound's column, and equal bounds pass.
        const std::array<std::tuple<std::string_view, float, float>, 4> clamps{{
            {"minVelocity", base.minVelocity, base.maxVelocity},
            {"minTurnValue", base.minTurnValue, base.maxTurnValue},
            {"minAngleTurnValue", base.minAngleTurnValue, base.maxAngleTurnValue},
            {"minAngleTurnBackValue", base.minAngleTurnBackValue, base.maxAngleTurnBackValue},
        }};
        for (const auto& [column, least, most] : clamps) {
            if (least > most) report(column, std::string(column) + " is above its maximum");
        }
    }

    // rand.csv

    void CheckWheel() {
        const std::vector<data::RandData>& prizes = result_.tables.randDatas;
        const std::string wheel = "the wheel has " + CountInWords(data::kWheelSectors) + " sectors";
        // Missing prizes have no row to point at, so they are reported at the header; surplus ones
        // are reported at their first row, in the loop below.
        if (prizes.size() < data::kWheelSectors) {
            ReportAtHeader(TableKind::Rand,
                           wheel + ", one prize row each: the table has " + std::to_string(prizes.size()));
        }
        for (std::size_t index = 0; index < prizes.size(); ++index) {
            const CsvRow& row = Rows(TableKind::Rand)[index];
            // Tests for equality so that all surplus rows share one message, at the first of them.
            // Those rows still go through CheckPrize like the others.
            if (index == data::kWheelSectors) {
                Report(TableKind::Rand, row, "id", wheel + ": this row and the ones after it never show");
            }
            CheckPrize(row, prizes[index]);
        }
        CheckWheelWeightTotal(prizes);
    }

    // The draw counts up to the sum of the weights in an int.
    void CheckWheelWeightTotal(const std::vector<data::RandData>& prizes) {
        std::int64_t total = 0;
        // Added up in 64 bits: two weights of 2000000000 make 4000000000, which is above the int
        // limit of 2147483647 and is reported instead of wrapping. A negative weight counts as 0,
        // so it cannot pull the sum back under the limit.
        for (const data::RandData& prize : prizes) total += std::max(prize.weight, 0);
        if (total > std::numeric_limits<int>::max()) {
            ReportAtHeader(TableKind::Rand, "the prizes' weights add up to " + std::to_string(total) +
                                                ", more than the draw counts to (" +
                                                std::to_string(std::numeric_limits<int>::max()) + ")");
        }
    }

    void CheckPrize(const CsvRow& row, const data::RandData& prize) {
        auto report = [&](std::string_view column, std::string message) {
            Report(TableKind::Rand, row, column, std::move(message));
        };
        CheckTextKey(TableKind::Rand, row, "name", prize.name);
        if (prize.pic.empty()) report("pic", "the prize has no picture name");
        // Only the amount that belongs to the prize's own type is tested. A gold prize may hold
        // any number in diamond or multiple as far as this check goes.
        switch (prize.type) {
            case data::kGoldPrize:
                if (prize.gold <= 0)
                    report("gold", "a gold prize pays gold: its multiple of the income must be above 0");
                break;
            case data::kDiamondPrize:
                if (prize.diamond < 1) report("diamond", "a diamond prize pays at least 1 diamond");
                break;
            case data::kPrizeBox:
                // A multiple of 1 would leave the next prize as it was, so the least is 2.
                if (prize.multiple < 2) report("multiple", "a prize box multiplies the next prize: multiple 2 or more");
                break;
            default:
                report("type", "prize type " + std::to_string(prize.type) + " is not " + std::to_string(data::kGoldPrize) +
                                   " gold, " + std::to_string(data::kDiamondPrize) + " diamonds or " +
                                   std::to_string(data::kPrizeBox) + " box");
        }
    }

    // lan.csv

    void CheckTexts() {
        const std::vector<data::Lan>& texts = result_.tables.lans;
        // Maps each key to the line of the first row that has it. The keys are views into the
        // loaded language records, which must not change while the map is in use.
        std::map<std::string_view, int> lineOfKey;
        for (std::size_t index = 0; index < texts.size(); ++index) {
            const CsvRow& row = Rows(TableKind::Lan)[index];
            const data::Lan& text = texts[index];
            if (text.key.empty()) {
                Report(TableKind::Lan, row, "key", "the row has no key");
                // A row without a key stays out of the map; otherwise a second such row would also
                // be reported as a repeat.
                continue;
            }
            // The first row's line stays in the map, so a third row with the same key is also
            // pointed to the first one, not to the second.
            const auto [earlier, isNew] = lineOfKey.try_emplace(text.key, row.line);
            if (!isNew) {
                Report(TableKind::Lan, row, "key",
                       "key " + Quoted(text.key) + " repeats the key of line " + std::to_string(earlier->second));
            }
            if (text.en.empty()) Report(TableKind::Lan, row, "en", "key " + Quoted(text.key) + " has no English text");
            if (text.zh.empty()) Report(TableKind::Lan, row, "zh", "key " + Quoted(text.key) + " has no Chinese text");
        }
        // Now the other way round: the keys the game itself asks for must each have a row. A row
        // that lacks a translation still counts here, as that was reported above.
        for (std::string_view key : GameLanguageKeys()) {
            if (!lineOfKey.contains(key))
                ReportAtHeader(TableKind::Lan, "the game's key " + Quoted(key) + " has no row");
        }
    }

    // shop.csv

    void CheckShop() {
        const std::vector<data::Shop>& packs = result_.tables.shops;
        if (packs.size() != kShopProducts.size()) {
            ReportAtHeader(TableKind::Shop, "the shop sells " + CountInWords(kShopProducts.size()) +
                                                " products, one row each: the table has " +
                                                std::to_string(packs.size()));
        }
        // Stops at the shorter of the two lists. With 4 rows for 5 products, the header gets the
        // message about the count and the 4 rows are still compared.
        for (std::size_t index = 0; index < packs.size() && index < kShopProducts.size(); ++index) {
            const CsvRow& row = Rows(TableKind::Shop)[index];
            // Rows are matched to products by position, so two swapped rows give two messages even
            // though both products are in the table.
            if (packs[index].id != kShopProducts[index]) {
                Report(TableKind::Shop, row, "id",
                       "row " + std::to_string(index + 1) + " must be the product " + Quoted(kShopProducts[index]) +
                           ", found " + Quoted(packs[index].id) + ": the rows follow the store's products in order");
            }
        }
    }

    const TableTexts& texts_;
    TableSetCheck result_;
    // One slot per table kind, empty until Load has parsed the table and left empty or emptied
    // again when it cannot be used. The size comes from kAllTables, so each kind in use must be
    // listed there.
    std::array<std::optional<CsvTable>, kAllTables.size()> csv_;
};

}  // namespace

// The checker lives only within this expression, so its reference to the texts does not outlast
// the call.
TableSetCheck CheckTableSet(const TableTexts& texts) { return TableSetChecker(texts).Run(); }

std::string TableFilePath(const std::filesystem::path& folder, TableKind kind) {
    return (folder / TableFileName(kind)).string();
}

std::optional<std::string> ReadTableFile(const std::filesystem::path& folder, TableKind kind,
                                         std::vector<CsvProblem>& problems) {
    std::optional<std::string> text = rt::ReadTextFile(folder / TableFileName(kind));
    // The caller learns of a failed read in two ways: from the empty return value and from the
    // entry added to its list.
    if (!text) problems.push_back({TableFilePath(folder, kind), 1, 1, std::string(kUnreadable)});
    return text;
}

TableTexts ReadTableFolder(const std::filesystem::path& folder) {
    TableTexts texts;
    for (TableKind kind : kAllTables) {
        // A failed read is not reported here but kept as an empty text beside its path, which
        // CheckTableSet then turns into a problem naming that file. One unreadable file therefore
        // does not stop the others from being checked.
        texts[static_cast<std::size_t>(kind)] = {TableFilePath(folder, kind),
                                                 rt::ReadTextFile(folder / TableFileName(kind))};
    }
    return texts;
}

TableSetCheck CheckTableFolder(const std::filesystem::path& folder) { return CheckTableSet(ReadTableFolder(folder)); }
