#pragma once
// Where a test or a benchmark keeps the player's saves: a fresh folder with
// the game's settings store in it, current while the sandbox lives, and the
// game's persistent folder pointed at the same folder, so nothing reaches
// the player's own files. When the sandbox goes, the store that was current
// before is current again and the persistent folder is the device's default.
//
// One sandbox at a time: the game keeps no earlier persistent folder to put
// back, so an inner sandbox would leave an outer one's folder unset.
//
// Declare it before the world it serves: the world then closes while its
// store is still there, as it does in the game.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/system/settings_store.hpp"
#include "platform/system/system_info.hpp"
#include "support/temp_folder.hpp"

namespace rt::testing {

class ScopedSandbox {
public:
    enum class Commits {
        InTheBackground,  // as the game's store does
        OnlyWhenFlushed,  // or when the store closes: the file holds what a flush wrote, no more
    };

    explicit ScopedSandbox(std::string_view purpose, Commits commits = Commits::InTheBackground)
        : folder_(purpose), commits_(commits), previousStore_(SettingsStore::Current()) {
        OpenStore();
        SystemInfo::SetPersistentFolder(folder_.Path());
    }
    ~ScopedSandbox() {
        SystemInfo::SetPersistentFolder(std::nullopt);
        SettingsStore::SetCurrent(previousStore_);
    }
    ScopedSandbox(const ScopedSandbox&) = delete;
    ScopedSandbox& operator=(const ScopedSandbox&) = delete;

    const std::filesystem::path& Folder() const { return folder_.Path(); }
    SettingsStore& Store() { return *store_; }

    /// The game closes and starts again: the store commits everything and
    /// closes, and a new one reads the file back and becomes current.
    void ReopenStore() {
        store_.reset();
        OpenStore();
    }

private:
    void OpenStore() {
        const std::filesystem::path file = SettingsStore::DefaultFile(folder_.Path());
        if (commits_ == Commits::OnlyWhenFlushed) {
            store_.emplace(file, std::chrono::hours(1));  // longer than any test or benchmark runs
        } else {
            store_.emplace(file);
        }
        SettingsStore::SetCurrent(&*store_);
    }

    TempFolder folder_;
    Commits commits_;
    SettingsStore* previousStore_;
    std::optional<SettingsStore> store_;  // after the folder: it closes before the folder is removed
};

}  // namespace rt::testing
