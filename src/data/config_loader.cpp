/*
 * Run compares the cached version with the server's, downloads the tables when the server's is
 * higher, and then builds one set by laying packed, cached and downloaded texts over each other.
 * downloads_ carries the texts from the network step to the choosing step, and sources_ records
 * where each table in use came from. allDownloadsSucceeded_ starts true and is only ever cleared;
 * together with a download having taken place, it decides whether the new version number is
 * written. That write follows the table writes, so the number does not get ahead of the files it
 * describes. None of this state is reset, so a loader is meant for one run.
 */
#include "data/config_loader.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>
#include <vector>

#include "data/config_tables.hpp"
#include "platform/system/assets.hpp"
#include "platform/system/log.hpp"
#include "platform/system/system_info.hpp"
#include "platform/system/text_file.hpp"
#include "platform/net/web.hpp"
#include "platform/core/world.hpp"

namespace {

constexpr std::string_view kVersionFile = "version";

/// A decimal integer with blanks around it allowed, as the "version" files hold.
std::optional<int> ParseVersion(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    // Blank text gives no version at all, rather than version 0.
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    int version = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
    // from_chars stops at the first character it can't use, so the end check refuses "12abc" and
    // "1.2". The error check covers text without a number and numbers too large for an int.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return version;
}

std::size_t Index(TableKind kind) { return static_cast<std::size_t>(kind); }

/// 0.3 once the first table is in, up to 0.8 once all six are.
float TableProgress(std::size_t tablesIn) { return static_cast<float>(2 + tablesIn) / 10.0f; }

std::string Listed(const std::vector<CsvProblem>& problems) {
    std::string list;
    for (const CsvProblem& problem : problems) list += "\n  " + problem.ToString();
    return list;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    // The overload with an error code doesn't throw on a file system error; such a path counts as
    // absent.
    return std::filesystem::exists(path, error);
}

std::string_view NameOf(TableSource source) {
    switch (source) {
        case TableSource::Server: return "server";
        case TableSource::Cache: return "cache";
        case TableSource::Packed: return "packed copy";
        case TableSource::None: return "nowhere";
    }
    return "nowhere";
}

}  // namespace

ConfigSource ConfigSource::FromSystem(std::string serverRoot) {
    ConfigSource source;
    source.serverRoot = std::move(serverRoot);
    source.platformFolder = PlatformFolderFor(rt::SystemInfo::PlatformName());
    source.appVersion = rt::SystemInfo::AppVersion();
    // Each app version has its own folder, so after an app update the tables cached for the old
    // version are not read.
    source.cacheFolder = rt::SystemInfo::PersistentFolder() / source.appVersion;
    return source;
}

std::string ConfigSource::PlatformFolderFor(std::string_view platformName) {
    if (platformName == "Android") return "android/";
    if (platformName == "IPhonePlayer") return "iOS/";
    // Every other platform name, a desktop or an unknown one, shares the "win/" set.
    return "win/";
}

std::string ConfigSource::FolderUrl() const {
    std::string url = serverRoot;
    if (!url.empty() && url.back() != '/') url += '/';
    return url + "gameconfig/001kestavel/" + platformFolder + appVersion + "/";
}

ConfigLoader::ConfigLoader(ConfigTables& tables, ConfigSource source) : tables_(tables), source_(std::move(source)) {
    sources_.fill(TableSource::None);
}

rt::Routine ConfigLoader::Run(rt::World& world, std::function<void(float)> progress) {
    // An empty progress function is allowed. The lambda refers to progress in this coroutine's
    // frame, which stays alive during DownloadTables because Run awaits it.
    const auto report = [&progress](float done) {
        if (progress) progress(done);
    };
    ReadClientVersion();
    if (source_.serverRoot.empty()) {
        rt::Log::Info("No configuration server is set; the tables come from the cache or the packed copies");
    } else {
        co_await RequestServerVersion(world);
    }
    report(0.2f);
    // The server's number must be strictly higher: with version 7 cached, 8 downloads, while 7 or
    // a rolled-back 6 does not. A failed request leaves serverVersion_ at 0.
    const bool downloading = clientVersion_ < serverVersion_;
    if (downloading) co_await DownloadTables(world, report);
    ChooseTables();
    if (!downloading) {
        // Without downloads the same six steps are reported at once, so progress reaches 0.8
        // either way.
        for (std::size_t i = 0; i < kAllTables.size(); ++i) report(TableProgress(i + 1));
    }
    // The success flag alone isn't enough: with no server set it is still true, and the version
    // file would be overwritten with 0. ChooseTables has to run first, since it can still clear
    // the flag.
    if (downloading && allDownloadsSucceeded_) {
        rt::WriteTextFileAtomically(source_.cacheFolder / kVersionFile, std::to_string(serverVersion_));
    }
    LogSummary();
    finished_ = true;
}

void ConfigLoader::ReadClientVersion() {
    std::error_code error;
    std::filesystem::create_directories(source_.cacheFolder, error);
    // A failure here is only logged; the packed copies can still supply the tables.
    if (error) rt::Log::Error("Couldn't create the table cache " + source_.cacheFolder.string() + ": " + error.message());

    const std::filesystem::path path = source_.cacheFolder / kVersionFile;
    const auto text = rt::ReadTextFile(path);
    if (!text) return;  // nothing cached yet
    const auto version = ParseVersion(*text);
    // clientVersion_ stays 0, so any positive server version starts a download.
    if (!version) {
        rt::Log::Warning(path.string() + " holds no version number; the cached tables count as outdated");
        return;
    }
    clientVersion_ = *version;
}

rt::Routine ConfigLoader::RequestServerVersion(rt::World& world) {
    const std::string url = source_.FolderUrl() + std::string(kVersionFile);
    const auto request = rt::Web::Of(world).Get(url, kRequestTimeoutSeconds);
    co_await rt::WaitFor(request);
    if (!request->Succeeded()) {
        rt::Log::Warning("Couldn't get the table version from " + url + ": " + request->Error());
    } else if (const auto version = ParseVersion(request->Body())) {
        serverVersion_ = *version;
        // Leaving here skips the line at the end, which both failure branches fall through to.
        co_return;
    } else {
        rt::Log::Error("The table version at " + url + " is not an integer");
    }
    allDownloadsSucceeded_ = false;
}

rt::Routine ConfigLoader::DownloadTables(rt::World& world, std::function<void(float)> report) {
    rt::Web& web = rt::Web::Of(world);
    std::array<std::shared_ptr<const rt::WebRequest>, kAllTables.size()> requests;
    for (TableKind kind : kAllTables) {
        requests[Index(kind)] = web.Get(source_.FolderUrl() + std::string(TableFileName(kind)), kRequestTimeoutSeconds);
    }
    const auto arrived = [&requests] {
        // Only completion is counted; KeepDownload tells failures from successes once all six are
        // done.
        const auto done = [](const auto& request) { return request->Done(); };
        return static_cast<std::size_t>(std::ranges::count_if(requests, done));
    };
    // Several requests can finish between two checks, so the inner loop catches up one step at a
    // time. With one reported and four done, it reports 0.4, 0.5 and 0.6 in a row.
    for (std::size_t reported = 0; reported < requests.size();) {
        co_await rt::WaitUntil{[&] { return arrived() > reported; }};
        for (const std::size_t now = arrived(); reported < now;) report(TableProgress(++reported));
    }
    for (TableKind kind : kAllTables) KeepDownload(kind, *requests[Index(kind)]);
}

void ConfigLoader::KeepDownload(TableKind kind, const rt::WebRequest& request) {
    if (!request.Succeeded()) {
        rt::Log::Warning("Couldn't download " + request.Url() + ": " + request.Error());
        allDownloadsSucceeded_ = false;
        return;
    }
    // A request that failed leaves its slot empty, and the table chosen before the downloads then
    // stays. The URL is kept as the origin for the refusal message.
    downloads_[Index(kind)] = TableText{request.Url(), request.Body()};
}

void ConfigLoader::ChooseTables() {
    TableSetChoice choice(PackedTexts());
    // Problems in the packed set don't stop the load; the cache and the downloads are still tried
    // on top of it.
    if (!choice.Check().problems.empty()) {
        rt::Log::Error("The packed tables have problems:" + Listed(choice.Check().problems));
    }
    for (TableKind kind : kAllTables) {
        const bool readable = choice.Texts()[Index(kind)].text.has_value();
        sources_[Index(kind)] = readable ? TableSource::Packed : TableSource::None;
    }
    // The order gives the priority: a download taken later replaces the cached table and its entry
    // in sources_.
    TakeCached(choice);
    TakeDownloads(choice);
    // The caller's tables are assigned once, after the last layer, so they don't hold a
    // half-chosen set.
    tables_ = choice.Check().tables;
}

TableTexts ConfigLoader::PackedTexts() const {
    TableTexts texts;
    for (TableKind kind : kAllTables) {
        const std::string packed = "data/" + std::string(TableFileName(kind));
        texts[Index(kind)] = {(rt::Assets::Root() / packed).string(), rt::Assets::ReadText(packed)};
    }
    return texts;
}

TableCandidates ConfigLoader::CachedTexts() const {
    TableCandidates texts;
    for (TableKind kind : kAllTables) {
        const std::filesystem::path cached = source_.cacheFolder / TableFileName(kind);
        // An absent file leaves the slot empty and is skipped later. A file that exists but can't
        // be read still becomes a candidate, so it is judged by Take instead of being passed over.
        if (Exists(cached)) texts[Index(kind)] = TableText{cached.string(), rt::ReadTextFile(cached)};
    }
    return texts;
}

void ConfigLoader::TakeCached(TableSetChoice& choice) {
    const TableCandidates cached = CachedTexts();
    // Take gets the cached texts together, not one by one, and answers per table.
    const auto taken = choice.Take(cached);
    bool allTaken = true;
    for (TableKind kind : kAllTables) {
        if (!cached[Index(kind)]) continue;
        if (taken[Index(kind)]) {
            sources_[Index(kind)] = TableSource::Cache;
            continue;
        }
        LogRefusal(choice, kind, cached[Index(kind)]->origin);
        allTaken = false;
    }
    // Else the refused file would stay in use for as long as the server's version stands still.
    if (!allTaken) ForgetCachedVersion();
}

void ConfigLoader::TakeDownloads(TableSetChoice& choice) {
    const auto taken = choice.Take(downloads_);
    for (TableKind kind : kAllTables) {
        const std::optional<TableText>& download = downloads_[Index(kind)];
        if (!download) continue;
        if (!taken[Index(kind)]) {
            LogRefusal(choice, kind, download->origin);
            // The table taken earlier stays in use, and clearing the flag keeps the old version
            // number, so the next start asks for the set again.
            allDownloadsSucceeded_ = false;
            continue;
        }
        // KeepDownload gives every entry a body, so the text dereferenced below is present.
        sources_[Index(kind)] = TableSource::Server;
        // The version file must never vouch for a cache that lacks this table.
        if (!rt::WriteTextFileAtomically(source_.cacheFolder / TableFileName(kind), *download->text)) {
            // The table is still used in this run; only the version number is held back.
            allDownloadsSucceeded_ = false;
        }
    }
}

void ConfigLoader::LogRefusal(const TableSetChoice& choice, TableKind kind, const std::string& origin) const {
    rt::Log::Error(origin + " is not a usable table:" + Listed(choice.Refusal(kind)));
}

void ConfigLoader::ForgetCachedVersion() const {
    std::error_code error;
    // remove returns false both for a missing file and for an error, so the warning appears only
    // when a version file was really deleted. The cached tables themselves stay on disk.
    if (std::filesystem::remove(source_.cacheFolder / kVersionFile, error)) {
        rt::Log::Warning("The cached tables will be downloaded again at the next start");
    }
}

void ConfigLoader::LogSummary() const {
    // The cache version shown is the one found at the start of the run, even if a newer one has
    // just been written.
    std::string summary = "Tables (cache version " + std::to_string(clientVersion_) + ", server version " +
                          std::to_string(serverVersion_) + "):";
    for (TableKind kind : kAllTables) {
        summary += " " + std::string(TableBaseName(kind)) + " from " + std::string(NameOf(SourceOf(kind))) + ",";
    }
    // Drops the comma after the last table.
    summary.pop_back();
    rt::Log::Info(summary);
}
