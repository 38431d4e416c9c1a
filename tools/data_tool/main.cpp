// tallomir-data: the designers' tool for the six game tables.
//   tallomir-data check DIR         every problem of the table set in DIR, one per line, roads
//                                   laid out from the segments' own outlines included
//   tallomir-data dump DIR TABLE    one table's records as the game reads them, as JSON
//   tallomir-data texts ASSETS      every layout label under ASSETS/ui whose text is missing in
//                                   English or Chinese (ASSETS/data/lan.csv) or overflows it at 1080 × 1920

#include "data/layout_text_check.hpp"
#include "data/table_check.hpp"
#include "platform/system/assets.hpp"
#include "data_tool/record_json.hpp"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdlib>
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

int CheckTexts(const std::filesystem::path& assets) {
    const TableSetCheck check = CheckTableFolder(assets / "data");
    if (!check.problems.empty()) {
        std::cerr << "the tables in " << (assets / "data").string() << " have problems; run check first\n";
        return 1;
    }
    // The folder named on the command line is the one checked, whatever the environment points the game at.
    ::unsetenv("TALLOMIR_ASSETS");
    rt::Assets::SetRoot(assets);
    const std::vector<std::string> problems = CheckLayoutTexts(check.tables);
    for (const std::string& problem : problems) std::cout << problem << '\n';
    if (!problems.empty()) {
        std::cout << problems.size() << " problem(s) in the texts of " << (assets / "ui").string() << '\n';
        return 1;
    }
    std::cout << (assets / "ui").string() << ": every label's text is there and fits, in English and Chinese\n";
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

    std::string textsFolder;
    CLI::App* texts = app.add_subcommand("texts", "Print every layout text missing in a language or overflowing its label");
    texts->add_option("ASSETS", textsFolder, "The assets folder, holding data/ and ui/")->required()->check(CLI::ExistingDirectory);

    CLI11_PARSE(app, argc, argv);
    if (check->parsed()) return Check(checkFolder);
    if (texts->parsed()) return CheckTexts(textsFolder);
    return Dump(dumpFolder, tableName);
}
