#pragma once
// Brings the six designer tables in at start-up: from the configuration server
// when it holds a newer set than the device's cache, else from the cache, else
// from the copies packed with the game. Every cached and every downloaded table
// passes the table check together with the set it joins before it is used, so a
// server that answers with an error page or a cut-off file never reaches the
// game or the cache. A downloaded table that passes is cached at once; the cached
// version number moves on only when the whole downloaded set passed, so a partly
// failed update is tried again at the next start.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/table_kind.hpp"
#include "data/table_set_choice.hpp"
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
    /// after the version request and with 0.3 ... 0.8 as each table arrives. The six
    /// downloads run side by side, so a server that stalls costs one time-out, not six.
    rt::Routine Run(rt::World& world, std::function<void(float)> progress);
    bool Finished() const { return finished_; }

    // What happened, for logs and tests.
    /// The version of the cached set when the run began (0: none).
    int ClientVersion() const { return clientVersion_; }
    /// The version the server offered (0: no server, or no usable answer).
    int ServerVersion() const { return serverVersion_; }
    /// Whether every request answered and every download passed the check and reached the cache.
    bool AllDownloadsSucceeded() const { return allDownloadsSucceeded_; }
    /// None when the packed copy could not be read either.
    TableSource SourceOf(TableKind kind) const { return sources_[static_cast<std::size_t>(kind)]; }

private:
    void ReadClientVersion();
    rt::Routine RequestServerVersion(rt::World& world);
    rt::Routine DownloadTables(rt::World& world, std::function<void(float)> report);
    void KeepDownload(TableKind kind, const rt::WebRequest& request);
    /// Packed copies, then the cache, then the downloads, each taken where the set stays sound.
    void ChooseTables();
    TableTexts PackedTexts() const;
    TableCandidates CachedTexts() const;
    void TakeCached(TableSetChoice& choice);
    void TakeDownloads(TableSetChoice& choice);
    void LogRefusal(const TableSetChoice& choice, TableKind kind, const std::string& origin) const;
    void ForgetCachedVersion() const;
    void LogSummary() const;

    ConfigTables& tables_;
    ConfigSource source_;
    int clientVersion_ = 0;
    int serverVersion_ = 0;
    bool allDownloadsSucceeded_ = true;
    bool finished_ = false;
    std::array<TableSource, kAllTables.size()> sources_;
    /// The downloads that answered, by their URLs.
    TableCandidates downloads_;
};
