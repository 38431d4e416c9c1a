/*
 * Serves settings from memory and saves changes to SQLite from a background thread. Open loads the
 * table into values_, and reads use only that map. Set, DeleteKey and DeleteAll change values_ and
 * note the change in pending_, both under mutex_. CommitEvery calls Flush at each interval; Flush
 * takes all of pending_ and has Database::Commit write it as one transaction, and Requeue puts it
 * back if that fails. commitMutex_ guards the connection and is taken before mutex_, an order to
 * keep.
 */
#include "platform/system/settings_store.hpp"

#include "platform/system/log.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace rt {
namespace {

class SqliteError : public std::runtime_error {
public:
    // The base class copies the message at once, because SQLite may overwrite it on the next call
    // or free it with the connection.
    SqliteError(sqlite3* db, int code) : std::runtime_error(sqlite3_errmsg(db)), code_(code) {}

    /// True when the file itself is broken, as opposed to locked or out of reach.
    bool DamagedFile() const {
        // The low byte is the primary code; extended codes add detail above it.
        // SQLITE_CORRUPT_INDEX, 779, gives 779 & 0xff = 11, which is SQLITE_CORRUPT.
        int primary = code_ & 0xff;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    }

private:
    int code_;
};

void Exec(sqlite3* db, const char* sql) {
    if (int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        throw SqliteError(db, rc);
    }
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // A failed prepare leaves statement_ null, so nothing leaks although the destructor does
        // not run after a throwing constructor.
        if (int rc = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); rc != SQLITE_OK) {
            throw SqliteError(db, rc);
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Advances to the next row; false once the statement is done.
    bool Step() {
        int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw SqliteError(db_, rc);
    }

    /// Runs a statement that returns no rows, ready to be bound and run again.
    void Run() {
        Step();
        // A statement must be reset before it can be bound again.
        sqlite3_reset(statement_);
    }

    void Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not last until the
        // statement runs.
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int value) { sqlite3_bind_int(statement_, index, value); }
    void Bind(int index, float value) { sqlite3_bind_double(statement_, index, value); }

    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its size. A NULL column gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

/// Moves a broken file and its journal out of the way so a fresh file can start.
void SetAside(const std::filesystem::path& file) {
    // The side files must move too, or SQLite could apply the old journal to the fresh file. For
    // "a.sqlite" the second one becomes "a.sqlite-wal.broken".
    for (const char* part : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file;
        from += part;
        std::filesystem::path to = from;
        to += ".broken";
        std::error_code missingIsFine;
        std::filesystem::rename(from, to, missingIsFine);
    }
}

}  // namespace

/// One connection to the settings file. Every method may throw SqliteError.
class SettingsStore::Database {
public:
    explicit Database(const std::filesystem::path& file) {
        // SQLite expects the file name in UTF-8 on every platform.
        std::u8string name = file.u8string();
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Owned before the check, because a failed open can still return a handle that has to be
        // closed.
        db_.reset(db);
        if (rc != SQLITE_OK) throw SqliteError(db, rc);
        // Another copy of the game may hold the write lock for a moment.
        sqlite3_busy_timeout(db, 1000);
        // WAL commits atomically without a sync per commit; a killed process loses
        // only what was not yet committed.
        Exec(db, "PRAGMA journal_mode=WAL");
        Exec(db, "PRAGMA synchronous=NORMAL");
        Exec(db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    }

    Values Load() {
        Values values;
        Statement select(db_.get(), "SELECT key, value FROM settings");
        while (select.Step()) {
            sqlite3_stmt* row = select.get();
            std::string key = ColumnText(row, 0);
            // The value column has no declared type, so SQLite keeps each value as it was bound
            // and its storage class tells int, float and text apart.
            switch (sqlite3_column_type(row, 1)) {
                case SQLITE_INTEGER: values.emplace(std::move(key), sqlite3_column_int(row, 1)); break;
                case SQLITE_FLOAT:
                    values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 1)));
                    break;
                case SQLITE_TEXT: values.emplace(std::move(key), ColumnText(row, 1)); break;
                default: Log::Warning(fmt::format("settings: key '{}' holds no readable value", key));
            }
        }
        return values;
    }

    /// Applies the changes in one transaction and returns how many rows changed.
    std::uint64_t Commit(const Pending& pending) {
        sqlite3* db = db_.get();
        // Takes the write lock at the start, so a busy file fails here, before anything has
        // changed. It stands outside the try because a failed BEGIN leaves nothing to roll back.
        Exec(db, "BEGIN IMMEDIATE");
        try {
            std::uint64_t rows = 0;
            // The clearing must precede the changes, which were made after it. With 3 saved rows,
            // a DeleteAll and one new key count 3 + 1 = 4 rows.
            if (pending.clearFirst) {
                Exec(db, "DELETE FROM settings");
                rows += static_cast<std::uint64_t>(sqlite3_changes64(db));
            }
            Statement write(db, "REPLACE INTO settings (key, value) VALUES (?1, ?2)");
            Statement erase(db, "DELETE FROM settings WHERE key = ?1");
            for (const auto& [key, change] : pending.changes) {
                // A change without a value means that the key is deleted.
                Statement& statement = change ? write : erase;
                statement.Bind(1, key);
                if (change) std::visit([&](const auto& value) { statement.Bind(2, value); }, *change);
                statement.Run();
                rows += static_cast<std::uint64_t>(sqlite3_changes64(db));
            }
            Exec(db, "COMMIT");
            return rows;
        } catch (const SqliteError&) {
            // The result is ignored because SQLite may already have rolled back by itself; the
            // caller needs the first error.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    bool CheckIntegrity() {
        Statement check(db_.get(), "PRAGMA integrity_check");
        return check.Step() && ColumnText(check.get(), 0) == "ok";
    }

private:
    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, Close> db_;
};

namespace {
SettingsStore* currentStore = nullptr;
}  // namespace

SettingsStore* SettingsStore::Current() { return currentStore; }

// Returns the store that was current, so a caller can put it back; the pointer is not owned.
SettingsStore* SettingsStore::SetCurrent(SettingsStore* store) { return std::exchange(currentStore, store); }

std::filesystem::path SettingsStore::DefaultFile(const std::filesystem::path& persistentFolder) {
    return persistentFolder / "settings.sqlite";
}

SettingsStore::SettingsStore(std::filesystem::path file, std::chrono::milliseconds commitInterval) {
    Open(file);
    // Without an open file no thread is started, and the settings live in memory only. The thread
    // starts after Open, which therefore fills values_ without a lock.
    if (database_) {
        writer_ = std::jthread([this, commitInterval](std::stop_token stop) { CommitEvery(commitInterval, stop); });
    }
}

SettingsStore::~SettingsStore() {
    // Cleared first, so Current() stops returning a store that is going away.
    if (currentStore == this) currentStore = nullptr;
    Flush();
}

void SettingsStore::Open(const std::filesystem::path& file) {
    // A folder that cannot be made shows up as a failed open just below.
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    try {
        auto database = std::make_unique<Database>(file);
        // database_ is set only after a successful load, so a file that opens but cannot be read
        // is not written to.
        values_ = database->Load();
        database_ = std::move(database);
        return;
    } catch (const SqliteError& error) {
        Log::Error(fmt::format("settings: cannot open {}: {}", file.string(), error.what()));
        // A file that is merely locked or out of reach is left in place; only a damaged one is
        // replaced.
        if (!error.DamagedFile()) return;
    }
    // The failed connection was closed when the exception left the try block, so the file is no
    // longer held open by it.
    SetAside(file);
    try {
        database_ = std::make_unique<Database>(file);
        Log::Warning(fmt::format("settings: the damaged file was set aside as {}.broken", file.string()));
    } catch (const SqliteError& error) {
        Log::Error(fmt::format("settings: cannot start afresh in {}: {}", file.string(), error.what()));
    }
}

template <typename T>
std::optional<T> SettingsStore::Get(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    // Types are not converted: a value stored as int 3 is absent to GetFloat, which then returns
    // its fallback.
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return std::nullopt;
}

int SettingsStore::GetInt(std::string_view key, int fallback) const { return Get<int>(key).value_or(fallback); }

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    return Get<float>(key).value_or(fallback);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    return Get<std::string>(key).value_or(std::string(fallback));
}

bool SettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void SettingsStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    if (auto found = values_.find(key); found == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (found->second == value) {
        return;
    } else {
        found->second = value;
    }
    // Keeps only the last change per key: setting 1, 2 and 3 between two commits writes just 3.
    pending_.changes.insert_or_assign(std::string(key), std::move(value));
}

void SettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    // A key not in memory either has no saved row or already has its deletion queued.
    if (found == values_.end()) return;
    values_.erase(found);
    pending_.changes.insert_or_assign(std::string(key), std::nullopt);
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    // Earlier queued changes are dropped, since the clearing would undo them.
    pending_ = Pending{.clearFirst = true, .changes = {}};
}

bool SettingsStore::Flush() {
    std::lock_guard commitLock(commitMutex_);
    Pending taken;
    {
        std::lock_guard lock(mutex_);
        // mutex_ is held only for this swap, so readers and setters do not wait for the disk while
        // the commit runs.
        taken = std::exchange(pending_, {});
    }
    // Without a database the taken changes are not requeued; they remain in values_ alone.
    if (!database_ || taken.Empty()) return true;
    try {
        committedWrites_ += database_->Commit(taken);
        lastCommitFailed_ = false;
        return true;
    } catch (const SqliteError& error) {
        // A full or read-only disk fails every second; say so once.
        if (!lastCommitFailed_) Log::Error(fmt::format("settings: cannot save: {}", error.what()));
        lastCommitFailed_ = true;
        Requeue(std::move(taken));
        return false;
    }
}

// Runs while Flush still holds commitMutex_, so no other commit comes in between. If volume=3
// failed and volume=5 was set meanwhile, 5 stays. A failed clearing is kept and again runs before
// the changes.
void SettingsStore::Requeue(Pending failed) {
    std::lock_guard lock(mutex_);
    if (pending_.clearFirst) return;  // a later DeleteAll supersedes the failed changes
    pending_.changes.merge(failed.changes);  // keeps the newer change where both touch a key
    pending_.clearFirst = failed.clearFirst;
}

void SettingsStore::CommitEvery(std::chrono::milliseconds interval, std::stop_token stop) {
    while (!stop.stop_requested()) {
        {
            // This lock must end with the block, because Flush locks mutex_ itself and would
            // otherwise deadlock.
            std::unique_lock lock(mutex_);
            // Nothing to wait for but the interval or a stop request.
            wake_.wait_for(lock, stop, interval, [] { return false; });
        }
        // A stop skips the commit here; the destructor's own Flush covers the last changes.
        if (!stop.stop_requested()) Flush();
    }
}

bool SettingsStore::CheckIntegrity() {
    // Uses the connection lock, so the check cannot run in the middle of a commit. No open
    // database counts as a failed check.
    std::lock_guard lock(commitMutex_);
    try {
        return database_ && database_->CheckIntegrity();
    } catch (const SqliteError&) {
        return false;
    }
}

std::uint64_t SettingsStore::CommittedWrites() const { return committedWrites_; }

}  // namespace rt
