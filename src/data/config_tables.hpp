#pragma once
// The six designer tables as the game reads them. A table is replaced only by
// text that is usable as a whole, so a broken download never leaves the game
// half configured.

#include "data/csv_reader.hpp"
#include "data/table_kind.hpp"
#include "data/table_records.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CsvTable;

class ConfigTables {
public:
    std::vector<data::Level> levels;
    std::vector<data::Car> cars;
    data::Base baseConfig;
    std::vector<data::RandData> randDatas;
    std::vector<data::Lan> lans;
    /// `lans` by key; of several rows with one key the last wins.
    std::map<std::string, data::Lan, std::less<>> lanDic;
    std::vector<data::Shop> shops;

    /// Parses one table's text (fileName is only for problem reports). When the text is valid,
    /// replaces that table (derived fields included; lanDic rebuilt for Lan; baseConfig = first row
    /// for Base) and returns true. Otherwise leaves the table as it was, appends every problem and returns false.
    bool Load(TableKind kind, std::string_view text, std::string_view fileName, std::vector<CsvProblem>& problems);
    /// The same checks without storing anything: is this text a usable table of that kind?
    static bool IsValid(TableKind kind, std::string_view text, std::string_view fileName,
                        std::vector<CsvProblem>& problems);

    /// The first level with that id; else the last row; with no levels, a level with id 1 and roadArr {1,1,1,1}.
    const data::Level& GetLevelByID(int levelID) const;
    /// The first car with that id; else the last row; with no cars, a car with id 1 and the defaults.
    const data::Car& GetCarByID(int carId) const;
    /// The key's text in the player's language (zh for Chinese, ChineseSimplified, ChineseTraditional
    /// system languages, else en); an unknown key gives the key.
    std::string GetLanByKey(std::string_view key) const;

private:
    bool LoadBase(const CsvTable& table, std::vector<CsvProblem>& problems);
    bool LoadLan(const CsvTable& table, std::vector<CsvProblem>& problems);
};
