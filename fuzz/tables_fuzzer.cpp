// The designer tables as a download or a hand-edited folder may bring them:
// the input is a table set, split into pieces at each record separator byte
// (0x1E). A piece's first byte picks its table (its value modulo 6, in load
// order: level, car, base, rand, lan, shop; the seeds use '0' to '5') and the
// rest is that table's text; a table without a piece is missing, and of two
// pieces for one table the later wins. The set goes through the one check
// the game's loader and the designers' tool share (the CSV reader, the table
// loading, the derived fields, then the tables on their own and against each
// other), and every problem it finds must name its place.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/table_check.hpp"
#include "data/table_kind.hpp"
#include "support/silenced_log.hpp"

namespace {

constexpr char kPieceSeparator = '\x1e';

TableTexts SplitIntoTables(std::string_view input) {
    TableTexts tables;
    for (TableKind kind : kAllTables) tables[static_cast<std::size_t>(kind)].origin = TableFileName(kind);
    while (!input.empty()) {
        const std::size_t end = input.find(kPieceSeparator);
        const std::string_view piece = input.substr(0, end);
        if (!piece.empty()) {
            tables[static_cast<unsigned char>(piece.front()) % kAllTables.size()].text = std::string(piece.substr(1));
        }
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return tables;
}

/// Every problem names its file and a position in it.
void RequirePlacedProblems(const TableSetCheck& check) {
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
    RequirePlacedProblems(CheckTableSet(SplitIntoTables({reinterpret_cast<const char*>(data), size})));
    return 0;
}
