// The player's saved record as the game finds it in the settings store at
// start-up, whatever a damaged file or an edited save left there: the record
// starts up from it (reading it, or setting it aside for a new one), is
// completed with the shipped base table and saved, as after the tables load.
// What the game saved must then start up as a loaded record, or the player
// would lose the yard on the next start.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/config_tables.hpp"
#include "data/record_clock.hpp"
#include "data/record_completion.hpp"
#include "data/user_record.hpp"
#include "platform/system/text_file.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/silenced_log.hpp"

namespace {

// A fixed moment, so that a run depends on its input alone.
constexpr Quorvane::TimeSpan kNow{1'800'000'000.0};

[[noreturn]] void Stop(const std::string& reason) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::abort();
}

data::Base ShippedBaseTable() {
    const std::filesystem::path file = std::filesystem::path(TALLOMIR_ASSET_DIR) / "data" / "base.csv";
    const std::optional<std::string> text = rt::ReadTextFile(file);
    if (!text) Stop("Cannot read " + file.string());
    ConfigTables tables;
    std::vector<CsvProblem> problems;
    if (!tables.Load(TableKind::Base, *text, file.string(), problems)) Stop(problems.front().ToString());
    return tables.baseConfig;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const rt::testing::SilencedLog silenced;
    static const data::Base base = ShippedBaseTable();
    // Nothing is written to the file while the run lasts.
    static rt::testing::ScopedSandbox sandbox("fuzz-record", rt::testing::ScopedSandbox::Commits::OnlyWhenFlushed);
    rt::SettingsStore& store = sandbox.Store();
    store.DeleteAll();
    store.SetString(data::UserRecord::USER_UUID_KEY, "fuzz");
    store.SetString(data::UserRecord::USER_DATA_KEY, std::string_view(reinterpret_cast<const char*>(data), size));

    data::UserRecord record;
    (void)record.StartUp(store, kNow);
    data::CompleteAfterTablesLoaded(record, base, data::SecondOf(kNow), data::DayOf(kNow), {});

    data::UserRecord nextStart;
    if (nextStart.StartUp(store, kNow) != data::RecordStart::Loaded) {
        Stop("The saved record does not load on the next start: " + store.GetString(data::UserRecord::USER_DATA_KEY));
    }
    return 0;
}
