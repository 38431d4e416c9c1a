// tallomir-data: the designers' tool for the six game tables.
//   tallomir-data check DIR         every problem of the table set in DIR, one per line, roads
//                                   laid out from the segments' own outlines included
//   tallomir-data dump DIR TABLE    one table's records as the game reads them, as JSON

#include "data/table_check.hpp"
#include "data_tool/record_json.hpp"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

int Check(const std::filesystem::path& folder) {
    const TableSetCheck check = CheckTableFolder(folder);
    for (const CsvProblem& problem : check.problems) std::cout << problem.ToString() << '\n';
    if (!check.problems.empty()) {
        std::cout << check.problems.size() << " problem(s) in " << folder.string() << '\n';
        return 1;
    }
    const ConfigTables& tables = check.tables;
    std::cout << folder.string() << ": " << tables.levels.size() << " levels, " << tables.cars.size() << " cars, "
              << tables.randDatas.size() << " wheel prizes, " << tables.shops.size() << " shop packs, "
              << tables.lans.size() << " texts; no problems\n";
    return 0;
}

int Dump(const std::filesystem::path& folder, const std::string& tableName) {
    const std::optional<TableKind> kind = TableFromName(tableName);
    if (!kind) {
        std::cerr << "unknown table '" << tableName << "': level, car, base, rand, lan or shop\n";
        return 2;
    }
    std::vector<CsvProblem> problems;
    ConfigTables tables;
    const std::optional<std::string> text = ReadTableFile(folder, *kind, problems);
    if (!text || !tables.Load(*kind, *text, TableFilePath(folder, *kind), problems)) {
        for (const CsvProblem& problem : problems) std::cerr << problem.ToString() << '\n';
        return 1;
    }
    // A cell that is no UTF-8 (a table saved as Latin-1, say) shows with U+FFFD in place of its bad bytes.
    std::cout << TableAsJson(tables, *kind).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks and shows the game's designer tables (level, car, base, rand, lan, shop)."};
    app.require_subcommand(1);

    std::string checkFolder;
    CLI::App* check = app.add_subcommand("check", "Print every problem of the table set; exit 1 if there is any");
    check->add_option("DIR", checkFolder, "Folder holding the six .csv tables")->required();

    std::string dumpFolder;
    std::string tableName;
    CLI::App* dump = app.add_subcommand("dump", "Print one table's parsed records as JSON");
    dump->add_option("DIR", dumpFolder, "Folder holding the six .csv tables")->required();
    dump->add_option("TABLE", tableName, "level, car, base, rand, lan or shop (or the file name)")->required();

    CLI11_PARSE(app, argc, argv);
    if (check->parsed()) return Check(checkFolder);
    return Dump(dumpFolder, tableName);
}
