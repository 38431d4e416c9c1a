// The designer tables as a download or a hand-edited folder may bring them:
// the input is a table set, split into pieces at each record separator byte
// (0x1E). A piece's first byte picks its table (its value modulo 6, in load
// order: level, car, base, rand, lan, shop; the seeds use '0' to '5') and the
// rest is that table's text; a table without a piece is missing, and of two
// pieces for one table the later wins. The set goes through the designers'
// check, which reads it as the game's loader does (the CSV reader, the table
// loading, the derived fields) and then checks the tables on their own and
// against each other.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "data/table_check.hpp"
#include "data/table_kind.hpp"
#include "support/silenced_log.hpp"
#include "support/temp_folder.hpp"

namespace {

constexpr char kPieceSeparator = '\x1e';

using TableSet = std::array<std::optional<std::string_view>, kAllTables.size()>;

TableSet SplitIntoTables(std::string_view input) {
    TableSet tables;
    while (!input.empty()) {
        const std::size_t end = input.find(kPieceSeparator);
        const std::string_view piece = input.substr(0, end);
        if (!piece.empty()) {
            tables[static_cast<unsigned char>(piece.front()) % kAllTables.size()] = piece.substr(1);
        }
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return tables;
}

/// The check reads a folder, so the set is laid out in one, kept for the whole run.
void LayOut(const TableSet& tables, const std::filesystem::path& folder) {
    for (TableKind kind : kAllTables) {
        const std::filesystem::path file = folder / TableFileName(kind);
        const std::optional<std::string_view>& text = tables[static_cast<std::size_t>(kind)];
        if (text) {
            std::ofstream(file, std::ios::binary | std::ios::trunc).write(text->data(),
                                                                          static_cast<std::streamsize>(text->size()));
        } else {
            std::filesystem::remove(file);
        }
    }
}

/// Every problem names its file and a position in it.
void RequirePlacedProblems(const TableFolderCheck& check) {
    for (const CsvProblem& problem : check.problems) {
        if (problem.file.empty() || problem.line < 1 || problem.column < 1) {
            std::fprintf(stderr, "A problem without its place: %s\n", problem.ToString().c_str());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const rt::testing::SilencedLog silenced;
    static const rt::testing::TempFolder folder("fuzz-tables");
    LayOut(SplitIntoTables({reinterpret_cast<const char*>(data), size}), folder.Path());
    RequirePlacedProblems(CheckTableFolder(folder.Path()));
    return 0;
}
