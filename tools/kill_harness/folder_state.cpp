/*
 * Reports what a killed run left in its data folder, and writes the record a run starts from.
 * ReadFolder copies the settings into a scratch folder and opens only that copy, so that reading
 * them leaves the original settings files as the run left them. Pending purchases and the
 * analytics log are read from the data folder itself.
 */
#include "kill_harness/folder_state.hpp"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/record_board.hpp"
#include "data/user_record.hpp"
#include "kill_harness/session_script.hpp"
#include "platform/services/desktop/desktop_analytics_service.hpp"
#include "platform/services/desktop/desktop_purchase_service.hpp"
#include "platform/system/settings_store.hpp"

namespace kill_harness {
namespace {

// The settings file with its write-ahead log: together they are what a killed run committed.
constexpr const char* kSettingsParts[] = {"", "-wal", "-shm"};

// Appends to the file name itself, where the "/" operator would add a new path component.
std::filesystem::path WithSuffix(std::filesystem::path file, const char* suffix) {
    file += suffix;
    return file;
}

// The copy starts afresh: a log left from an earlier copy would replay onto this one.
void CopySettings(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const char* part : kSettingsParts) {
        std::error_code missingIsFine;
        std::filesystem::remove(WithSuffix(to, part), missingIsFine);
        // ReadRecord takes a ".broken" file beside the copy as damage, so one left by an earlier
        // reading must go.
        std::filesystem::remove(WithSuffix(WithSuffix(to, part), ".broken"), missingIsFine);
        std::filesystem::copy_file(WithSuffix(from, part), WithSuffix(to, part),
                                   std::filesystem::copy_options::overwrite_existing, missingIsFine);
    }
}

void ReadRecord(const std::filesystem::path& settingsFile, FolderState& state) {
    rt::SettingsStore store(settingsFile);
    // The existence check follows the opening of the store; as CopySettings cleared the old file,
    // one found now appeared while this copy was opened.
    state.settingsIntact = store.CheckIntegrity() && !std::filesystem::exists(WithSuffix(settingsFile, ".broken"));
    state.brokenCopy = store.HasKey(data::UserRecord::BROKEN_USER_DATA_KEY);
    const std::string text = store.GetString(data::UserRecord::USER_DATA_KEY);
    if (text.empty()) {
        state.recordProblems.push_back("no record is stored");
        return;
    }
    state.record = data::UserDataFromJson(text, &state.recordProblems);
    if (state.record) {
        for (std::string& problem : data::MakeBoardConsistent(*state.record)) {
            state.recordProblems.push_back(std::move(problem));
        }
    } else if (state.recordProblems.empty()) {
        state.recordProblems.push_back("the record is not a JSON object");
    }
}

// A run killed while it wrote an event leaves half a line, which reports nothing.
int PackPaymentsIn(const std::filesystem::path& analyticsFile) {
    std::ifstream in(analyticsFile);
    int payments = 0;
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a half-written line parses to a discarded value, which is no object
        // and is skipped.
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_object()) continue;
        // A missing key reads as empty text, so an event without a kind or flow isn't counted. A
        // file with one matching event, one of another flow and one cut line gives 1.
        if (event.value("kind", "") == "resource" && event.value("flow", "") == "source" &&
            event.value("itemId", "") == kBoughtPack) {
            ++payments;
        }
    }
    return payments;
}

}  // namespace

FolderState ReadFolder(const std::filesystem::path& dataDir, const std::filesystem::path& scratch) {
    FolderState state;
    const std::filesystem::path settingsFile = rt::SettingsStore::DefaultFile(dataDir);
    const std::filesystem::path copy = rt::SettingsStore::DefaultFile(scratch);
    CopySettings(settingsFile, copy);
    ReadRecord(copy, state);
    // Looks beside the original, since CopySettings doesn't bring a ".broken" file along. It has
    // to follow ReadRecord, which assigns settingsIntact and would overwrite this result.
    if (std::filesystem::exists(WithSuffix(settingsFile, ".broken"))) state.settingsIntact = false;
    state.pending = rt::DesktopPurchaseService(dataDir).PendingPurchases();
    state.packPaymentsReported = PackPaymentsIn(dataDir / rt::DesktopAnalyticsService::kFileName);
    return state;
}

void WriteStartingRecord(const std::filesystem::path& dataDir, const data::UserData& record) {
    // Uses the same file and key that ReadFolder later reads from, and the store is closed again
    // when the function returns.
    rt::SettingsStore store(rt::SettingsStore::DefaultFile(dataDir));
    store.SetString(data::UserRecord::USER_DATA_KEY, data::ToJson(record));
}

}  // namespace kill_harness
