// Loading the six shipped tables: the whole set through ConfigTables::Load,
// against splitting the same texts into cells alone, and the table check the
// game runs on the set at every start. The ratios are what turning cells into
// records, and checking them, cost on top of the CSV dialect; the absolute
// figures are read against the splash screen's budget.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/config_tables.hpp"
#include "data/csv_reader.hpp"
#include "data/table_check.hpp"
#include "data/table_kind.hpp"
#include "road/road_clashes.hpp"
#include "road/road_layout.hpp"

namespace {

struct ShippedTexts {
    std::array<std::string, kAllTables.size()> texts;
    std::int64_t bytes = 0;
};

const ShippedTexts& Shipped() {
    static const ShippedTexts shipped = [] {
        ShippedTexts read;
        for (TableKind kind : kAllTables) {
            std::ifstream file(std::string(TALLOMIR_ASSET_DIR) + "/data/" + std::string(TableFileName(kind)),
                               std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            read.texts[static_cast<std::size_t>(kind)] = std::move(text).str();
            read.bytes += static_cast<std::int64_t>(read.texts[static_cast<std::size_t>(kind)].size());
        }
        return read;
    }();
    return shipped;
}

void BM_SplitShippedTablesIntoCells(benchmark::State& state) {
    const ShippedTexts& shipped = Shipped();
    for (auto _ : state) {
        for (const std::string& text : shipped.texts) benchmark::DoNotOptimize(ReadCsvRows(text));
    }
    state.SetBytesProcessed(state.iterations() * shipped.bytes);
}
BENCHMARK(BM_SplitShippedTablesIntoCells);

void BM_LoadShippedTables(benchmark::State& state) {
    const ShippedTexts& shipped = Shipped();
    std::vector<CsvProblem> problems;
    for (auto _ : state) {
        ConfigTables tables;
        for (TableKind kind : kAllTables) {
            const bool loaded =
                tables.Load(kind, shipped.texts[static_cast<std::size_t>(kind)], TableFileName(kind), problems);
            benchmark::DoNotOptimize(loaded);
        }
        benchmark::DoNotOptimize(tables);
    }
    if (!problems.empty()) state.SkipWithError("the shipped tables do not load");
    state.SetBytesProcessed(state.iterations() * shipped.bytes);
}
BENCHMARK(BM_LoadShippedTables);

void BM_CheckShippedTables(benchmark::State& state) {
    const ShippedTexts& shipped = Shipped();
    TableTexts texts;
    for (TableKind kind : kAllTables) {
        texts[static_cast<std::size_t>(kind)] = {std::string(TableFileName(kind)),
                                                 shipped.texts[static_cast<std::size_t>(kind)]};
    }
    bool clean = true;
    for (auto _ : state) {
        const TableSetCheck check = CheckTableSet(texts);
        clean = clean && check.problems.empty();
        benchmark::DoNotOptimize(check);
    }
    if (!clean) state.SkipWithError("the shipped tables do not pass the check");
    state.SetBytesProcessed(state.iterations() * shipped.bytes);
}
BENCHMARK(BM_CheckShippedTables);

/// The check's share spent laying every shipped road out and looking for clashes, per level.
void BM_FindShippedRoadClashes(benchmark::State& state) {
    ConfigTables tables;
    std::vector<CsvProblem> problems;
    tables.Load(TableKind::Level, Shipped().texts[static_cast<std::size_t>(TableKind::Level)], "level.csv", problems);
    std::size_t clashes = 0;
    for (auto _ : state) {
        for (const data::Level& level : tables.levels) {
            const std::optional<RoadLayout> layout = LayOutRoad(level.roadArr, level.scale);
            if (layout) clashes += FindRoadClashes(*layout, level.scale).size();
        }
    }
    if (!problems.empty() || clashes > 0) state.SkipWithError("the shipped roads do not lay out clean");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tables.levels.size()));
}
BENCHMARK(BM_FindShippedRoadClashes);

}  // namespace
