#pragma once
// The player's settings: ints, floats and strings by key, kept in memory and
// persisted to an SQLite file. Reads never touch the disk; writes reach it in
// one transaction at most about once a second from a background thread, at
// once on Flush(), and when the store is destroyed. A file that cannot be
// read is logged and set aside, and the store keeps working in memory.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

namespace rt {

class SettingsStore {
public:
    /// The store the game reads and writes; the app (or a test) installs it.
    static SettingsStore* Current();
    /// Installs the current store (nullptr: none) and returns the one before.
    static SettingsStore* SetCurrent(SettingsStore* store);

    /// Where the game keeps its settings inside the app's persistent folder.
    static std::filesystem::path DefaultFile(const std::filesystem::path& persistentFolder);

    /// Opens or creates the file and loads every setting into memory.
    explicit SettingsStore(std::filesystem::path file,
                           std::chrono::milliseconds commitInterval = std::chrono::seconds(1));
    /// Commits whatever is still pending.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Each getter returns the fallback when the key is missing or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value) { Set(key, Value{value}); }
    void SetFloat(std::string_view key, float value) { Set(key, Value{value}); }
    void SetString(std::string_view key, std::string_view value) { Set(key, Value{std::string(value)}); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Blocks until every change made so far is committed to the file, and
    /// says so; false when the attempt failed and was logged (the changes then
    /// stay pending for the next commit). A store working in memory only has
    /// nothing to commit.
    bool Flush();

    /// Runs SQLite's full integrity check on the file; false when the store
    /// works in memory only or the file is damaged.
    bool CheckIntegrity();

    /// Rows written to or deleted from the file since the store was opened.
    std::uint64_t CommittedWrites() const;

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    /// A change not yet on disk; an empty value deletes the key.
    using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

    /// The changes one commit takes away, in the order they apply.
    struct Pending {
        bool clearFirst = false;
        Changes changes;
        bool Empty() const { return !clearFirst && changes.empty(); }
    };

    class Database;

    template <typename T>
    std::optional<T> Get(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Open(const std::filesystem::path& file);
    void Requeue(Pending failed);
    void CommitEvery(std::chrono::milliseconds interval, std::stop_token stop);

    mutable std::mutex mutex_;  // guards values_ and pending_, held only briefly
    Values values_;
    Pending pending_;

    std::mutex commitMutex_;  // keeps commits in the order their changes were made
    std::unique_ptr<Database> database_;  // null when working in memory only
    bool lastCommitFailed_ = false;
    std::atomic<std::uint64_t> committedWrites_ = 0;

    std::condition_variable_any wake_;
    std::jthread writer_;  // declared last: it stops before anything it uses is destroyed
};

}  // namespace rt
