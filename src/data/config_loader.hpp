#pragma once
// Brings the six designer tables in at start-up: from the configuration server
// when it holds a newer set than the device's cache, else from the cache, else
// from the copies packed with the game. A table that arrives intact is cached at
// once; the cached version number moves on only when the whole set arrived, so
// a partly failed update is tried again at the next start.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/table_kind.hpp"
#include "platform/core/routine.hpp"

class ConfigTables;
namespace rt {
class World;
class WebRequest;
}  // namespace rt

/// Where the tables come from and where the device keeps its copies.
struct ConfigSource {
    /// The configuration server's root URL; empty: ask no server at all.
    std::string serverRoot;
    /// "android/", "iOS/" or "win/".
    std::string platformFolder;
    std::string appVersion;
    /// The persistent folder's subfolder for this app version.
    std::filesystem::path cacheFolder;

    /// The server root given, the rest from the device.
    static ConfigSource FromSystem(std::string serverRoot);
    /// The server's folder for a platform name of rt::SystemInfo ("Android", "IPhonePlayer", ...).
    static std::string PlatformFolderFor(std::string_view platformName);
    /// The server folder holding "version" and the six table files, ending in "/".
    std::string FolderUrl() const;
};

enum class TableSource { Server, Cache, Packed, None };

class ConfigLoader {
public:
    static constexpr float kRequestTimeoutSeconds = 1.0f;

    /// Both must outlive the routine that Run returns.
    ConfigLoader(ConfigTables& tables, ConfigSource source);

    /// Loads all six tables into the tables given; progress(p) is called with 0.2
    /// after the version request and with 0.3 ... 0.8 after each table.
    rt::Routine Run(rt::World& world, std::function<void(float)> progress);
    bool Finished() const { return finished_; }

    // What happened, for logs and tests.
    /// The version of the cached set when the run began (0: none).
    int ClientVersion() const { return clientVersion_; }
    /// The version the server offered (0: no server, or no usable answer).
    int ServerVersion() const { return serverVersion_; }
    /// Whether every request answered and every download was a usable table that reached the cache.
    bool AllDownloadsSucceeded() const { return allDownloadsSucceeded_; }
    TableSource SourceOf(TableKind kind) const { return sources_[static_cast<std::size_t>(kind)]; }

private:
    void ReadClientVersion();
    rt::Routine RequestServerVersion(rt::World& world);
    rt::Routine LoadTable(rt::World& world, TableKind kind);
    bool TakeDownload(TableKind kind, const rt::WebRequest& request);
    void LoadLocal(TableKind kind);
    /// Loads text read from `origin` (a URL or a path, named in the log when it fails).
    bool LoadFrom(TableKind kind, const std::optional<std::string>& text, const std::string& origin);
    void ForgetCachedVersion() const;
    void LogSummary() const;

    ConfigTables& tables_;
    ConfigSource source_;
    int clientVersion_ = 0;
    int serverVersion_ = 0;
    bool allDownloadsSucceeded_ = true;
    bool finished_ = false;
    std::array<TableSource, kAllTables.size()> sources_;
};
