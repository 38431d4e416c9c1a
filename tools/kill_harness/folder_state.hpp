#pragma once
// What a data folder holds once a run of the game has ended, killed or not:
// the record as the settings store has it on disk, the purchases the desktop
// store still keeps, and the pack payments the game reported. Read with the
// game's own readers, from a copy of the settings file, so that reading
// changes nothing the next start will find.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/user_data.hpp"
#include "platform/services/purchase_service.hpp"

namespace kill_harness {

struct FolderState {
    /// The record under USER_DATA_KEY; none when the key is missing or unreadable.
    std::optional<data::UserData> record;
    /// What the record's reader had to set back or mend, and why it could not read it.
    std::vector<std::string> recordProblems;
    /// The store holds a set-aside copy of the record (USER_DATA_KEY.broken),
    /// or the settings file itself was set aside as damaged.
    bool brokenCopy = false;
    bool settingsIntact = true;
    /// The desktop store's purchases not yet confirmed as granted.
    std::vector<rt::Purchase> pending;
    /// Payments of the session's pack the game reported to its analytics, one per grant.
    int packPaymentsReported = 0;
};

/// Reads `dataDir`; `scratch` is an empty folder of the caller's for the copy of the settings file.
FolderState ReadFolder(const std::filesystem::path& dataDir, const std::filesystem::path& scratch);

/// Gives a fresh data folder the record a trial starts from.
void WriteStartingRecord(const std::filesystem::path& dataDir, const data::UserData& record);

}  // namespace kill_harness
