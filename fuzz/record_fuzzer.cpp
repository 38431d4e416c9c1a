// The player's saved record as the game finds it in the settings store at
// start-up, whatever a damaged file or an edited save left there: the record
// starts up from it (reading it, or setting it aside for a new one), is
// completed with the shipped tables and saved, as after the tables load.
// What the game saved must then start up as a loaded record, or the player
// would lose the yard on the next start.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "data/config_tables.hpp"
#include "data/record_clock.hpp"
#include "data/table_check.hpp"
#include "data/record_completion.hpp"
#include "data/user_record.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/silenced_log.hpp"

namespace {

// A fixed moment, so that a run depends on its input alone.
constexpr Quorvane::TimeSpan kNow{1'800'000'000.0};

[[noreturn]] void Stop(const std::string& reason) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::abort();
}

// The packed tables, as the game completes a record with them.
ConfigTables ShippedTables() {
    TableSetCheck shipped = CheckTableFolder(std::filesystem::path(TALLOMIR_ASSET_DIR) / "data");
    if (!shipped.problems.empty()) Stop(shipped.problems.front().ToString());
    return std::move(shipped.tables);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const rt::testing::SilencedLog silenced;
    static const ConfigTables tables = ShippedTables();
    // Nothing is written to the file while the run lasts.
    static rt::testing::ScopedSandbox sandbox("fuzz-record", rt::testing::ScopedSandbox::Commits::OnlyWhenFlushed);
    rt::SettingsStore& store = sandbox.Store();
    store.DeleteAll();
    store.SetString(data::UserRecord::USER_UUID_KEY, "fuzz");
    store.SetString(data::UserRecord::USER_DATA_KEY, std::string_view(reinterpret_cast<const char*>(data), size));

    data::UserRecord record;
    (void)record.StartUp(store, kNow);
    data::CompleteAfterTablesLoaded(record, tables, data::SecondOf(kNow), data::DayOf(kNow), {});

    data::UserRecord nextStart;
    if (nextStart.StartUp(store, kNow) != data::RecordStart::Loaded) {
        Stop("The saved record does not load on the next start: " + store.GetString(data::UserRecord::USER_DATA_KEY));
    }
    return 0;
}
