/*
 * Converts one table's text into typed records and stores them only when every row was usable.
 * Load parses the text into a CsvTable and picks a route by kind: Replace directly, or LoadBase
 * and LoadLan where one row is kept or an index must follow. Each route goes through ReadRecords,
 * which checks the header, fills and completes the records and gathers the problems. The lookups
 * then read the stored rows and answer with a fallback when an id or key is unknown.
 */
#include "data/config_tables.hpp"

#include "data/table_columns.hpp"
#include "platform/system/system_info.hpp"

#include <array>
#include <optional>
#include <utility>

namespace {

// Overload resolution prefers this ordinary function to the template below, so Level rows get
// their layout derived while other record types pass straight through. It has to run after Fill,
// because the layout comes from the level itself.
bool CompleteRecord(data::Level& level, const CsvTable& table, const CsvRow& row,
                    std::vector<CsvProblem>& problems) {
    const std::vector<data::RecordFault> faults = data::DeriveLevelLayout(level);
    for (const data::RecordFault& fault : faults) problems.push_back(table.ProblemAt(row, fault.field, fault.message));
    return faults.empty();
}

template <class Record>
bool CompleteRecord(Record&, const CsvTable&, const CsvRow&, std::vector<CsvProblem>&) {
    return true;
}

/// A header that names none of the record's columns is not this table at all
/// (an error page served in its place, say), though every cell would "parse".
template <class Record>
bool HeaderNamesAColumn(const CsvTable& table, std::vector<CsvProblem>& problems) {
    // One known column is enough. Fields whose column is missing keep the record's defaults, since
    // Fill skips a field without a cell.
    for (const CsvField<Record>& field : TableColumns<Record>()) {
        if (table.HasColumn(field.name)) return true;
    }
    // front() is valid here: Parse refuses a text without rows, and the reader stores no row
    // without cells.
    const CsvRow& header = table.HeaderRow();
    problems.push_back(
        table.Problem(header.line, header.cells.front().column, "the header names none of the table's columns"));
    return false;
}

/// Every data row as a record; nullopt when any row is unusable, after reporting all of them.
template <class Record>
std::optional<std::vector<Record>> ReadRecords(const CsvTable& table, std::vector<CsvProblem>& problems) {
    if (!HeaderNamesAColumn<Record>(table, problems)) return std::nullopt;
    std::vector<Record> records;
    bool usable = true;
    for (const CsvRow& row : table.DataRows()) {
        // The reference holds only until the next emplace_back, which may move the vector's
        // storage.
        Record& record = records.emplace_back();
        // The call stands left of && so that it still runs once usable is false. Swapped, the
        // first bad row would silence the reports for all later ones.
        usable = table.Fill(record, row, TableColumns<Record>(), problems) && usable;
        usable = CompleteRecord(record, table, row, problems) && usable;
    }
    // A header without data rows is not a failure here: the result is an empty vector, which
    // Replace stores and LoadBase refuses by its own check.
    if (!usable) return std::nullopt;
    return records;
}

// Reads into a separate vector first, so `stored` is untouched until nothing can be refused any
// more.
template <class Record>
bool Replace(std::vector<Record>& stored, const CsvTable& table, std::vector<CsvProblem>& problems) {
    std::optional<std::vector<Record>> records = ReadRecords<Record>(table, problems);
    if (!records) return false;
    stored = std::move(*records);
    return true;
}

/// Lookups never fail: an unknown id gives the last row, and an empty table a stand-in.
template <class Record>
const Record& FirstWithIdElseLast(const std::vector<Record>& records, int id, const Record& whenEmpty) {
    if (records.empty()) return whenEmpty;
    // With duplicate ids the earliest row wins. For rows 1, 2, 3 an id of 9 matches nothing and
    // gives row 3.
    for (const Record& record : records) {
        if (record.id == id) return record;
    }
    return records.back();
}

bool IsChinese(std::string_view systemLanguage) {
    constexpr std::array<std::string_view, 3> kChinese{"Chinese", "ChineseSimplified", "ChineseTraditional"};
    for (std::string_view chinese : kChinese) {
        if (systemLanguage == chinese) return true;
    }
    return false;
}

}  // namespace

bool ConfigTables::Load(TableKind kind, std::string_view text, std::string_view fileName,
                        std::vector<CsvProblem>& problems) {
    const std::optional<CsvTable> table = CsvTable::Parse(text, fileName, problems);
    if (!table) return false;
    switch (kind) {
        case TableKind::Level: return Replace(levels, *table, problems);
        case TableKind::Car: return Replace(cars, *table, problems);
        case TableKind::Base: return LoadBase(*table, problems);
        case TableKind::Rand: return Replace(randDatas, *table, problems);
        case TableKind::Lan: return LoadLan(*table, problems);
        case TableKind::Shop: return Replace(shops, *table, problems);
    }
    // Reached for a kind without a case above; no table changes.
    return false;
}

bool ConfigTables::IsValid(TableKind kind, std::string_view text, std::string_view fileName,
                           std::vector<CsvProblem>& problems) {
    // Loads into a throwaway instance, so the check takes the same path as a real load and cannot
    // drift from it.
    ConfigTables scratch;
    return scratch.Load(kind, text, fileName, problems);
}

// Only the first row counts, but the table must have one: the game has no defaults for a missing base table.
bool ConfigTables::LoadBase(const CsvTable& table, std::vector<CsvProblem>& problems) {
    // Rows after the first are not stored, yet they must convert too: one bad cell in any of them
    // refuses the table.
    std::optional<std::vector<data::Base>> records = ReadRecords<data::Base>(table, problems);
    if (!records) return false;
    if (records->empty()) {
        const CsvRow& header = table.HeaderRow();
        problems.push_back(table.Problem(header.line, header.cells.front().column, "the table has no data row"));
        return false;
    }
    baseConfig = std::move(records->front());
    return true;
}

// Repeated keys are left to the table checker; here the last row of a key wins.
bool ConfigTables::LoadLan(const CsvTable& table, std::vector<CsvProblem>& problems) {
    // Replacing first means a refused text leaves lanDic matching the old lans. The clear then
    // drops keys that the new table no longer has.
    if (!Replace(lans, table, problems)) return false;
    lanDic.clear();
    for (const data::Lan& lan : lans) lanDic.insert_or_assign(lan.key, lan);
    return true;
}

const data::Level& ConfigTables::GetLevelByID(int levelID) const {
    // Static because a reference to it is returned. References to stored rows live shorter: the
    // next successful load of the table ends them.
    static const data::Level kNoLevels = [] {
        data::Level level;
        level.id = 1;
        level.roadArr = {1, 1, 1, 1};
        return level;
    }();
    return FirstWithIdElseLast(levels, levelID, kNoLevels);
}

const data::Car& ConfigTables::GetCarByID(int carId) const {
    static const data::Car kNoCars = [] {
        data::Car car;
        car.id = 1;
        return car;
    }();
    return FirstWithIdElseLast(cars, carId, kNoCars);
}

std::string ConfigTables::GetLanByKey(std::string_view key) const {
    const auto found = lanDic.find(key);
    if (found == lanDic.end()) return std::string(key);
    return IsChinese(rt::SystemInfo::SystemLanguage()) ? found->second.zh : found->second.en;
}
