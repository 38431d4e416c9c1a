#include "data/config_loader.hpp"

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
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    int version = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return version;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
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
    source.cacheFolder = rt::SystemInfo::PersistentFolder() / source.appVersion;
    return source;
}

std::string ConfigSource::PlatformFolderFor(std::string_view platformName) {
    if (platformName == "Android") return "android/";
    if (platformName == "IPhonePlayer") return "iOS/";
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
    for (std::size_t i = 0; i < kAllTables.size(); ++i) {
        co_await LoadTable(world, kAllTables[i]);
        report(static_cast<float>(3 + i) / 10.0f);
    }
    if (clientVersion_ < serverVersion_ && allDownloadsSucceeded_) {
        rt::WriteTextFileAtomically(source_.cacheFolder / kVersionFile, std::to_string(serverVersion_));
    }
    LogSummary();
    finished_ = true;
}

void ConfigLoader::ReadClientVersion() {
    std::error_code error;
    std::filesystem::create_directories(source_.cacheFolder, error);
    if (error) rt::Log::Error("Couldn't create the table cache " + source_.cacheFolder.string() + ": " + error.message());

    const std::filesystem::path path = source_.cacheFolder / kVersionFile;
    const auto text = rt::ReadTextFile(path);
    if (!text) return;  // nothing cached yet
    const auto version = ParseVersion(*text);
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
        co_return;
    } else {
        rt::Log::Error("The table version at " + url + " is not an integer");
    }
    allDownloadsSucceeded_ = false;
}

rt::Routine ConfigLoader::LoadTable(rt::World& world, TableKind kind) {
    if (clientVersion_ < serverVersion_) {
        const auto request =
            rt::Web::Of(world).Get(source_.FolderUrl() + std::string(TableFileName(kind)), kRequestTimeoutSeconds);
        co_await rt::WaitFor(request);
        if (TakeDownload(kind, *request)) co_return;
        allDownloadsSucceeded_ = false;
    }
    LoadLocal(kind);
}

bool ConfigLoader::TakeDownload(TableKind kind, const rt::WebRequest& request) {
    if (!request.Succeeded()) {
        rt::Log::Warning("Couldn't download " + request.Url() + ": " + request.Error());
        return false;
    }
    if (!LoadFrom(kind, request.Body(), request.Url())) return false;
    sources_[static_cast<std::size_t>(kind)] = TableSource::Server;
    // The version file must never vouch for a cache that lacks this table.
    if (!rt::WriteTextFileAtomically(source_.cacheFolder / TableFileName(kind), request.Body())) {
        allDownloadsSucceeded_ = false;
    }
    return true;
}

void ConfigLoader::LoadLocal(TableKind kind) {
    const std::string file(TableFileName(kind));
    TableSource& source = sources_[static_cast<std::size_t>(kind)];

    const std::filesystem::path cached = source_.cacheFolder / file;
    if (Exists(cached)) {
        if (LoadFrom(kind, rt::ReadTextFile(cached), cached.string())) {
            source = TableSource::Cache;
            return;
        }
        // Else the broken file would stay in use for as long as the server's version stands still.
        ForgetCachedVersion();
    }
    const std::string packed = "data/" + file;
    if (LoadFrom(kind, rt::Assets::ReadText(packed), (rt::Assets::Root() / packed).string())) {
        source = TableSource::Packed;
    }
}

bool ConfigLoader::LoadFrom(TableKind kind, const std::optional<std::string>& text, const std::string& origin) {
    if (!text) {
        rt::Log::Error("Couldn't read " + origin);
        return false;
    }
    std::vector<CsvProblem> problems;
    if (tables_.Load(kind, *text, origin, problems)) return true;
    std::string report = origin + " is not a usable table:";
    for (const CsvProblem& problem : problems) report += "\n  " + problem.ToString();
    rt::Log::Error(report);
    return false;
}

void ConfigLoader::ForgetCachedVersion() const {
    std::error_code error;
    if (std::filesystem::remove(source_.cacheFolder / kVersionFile, error)) {
        rt::Log::Warning("The cached tables will be downloaded again at the next start");
    }
}

void ConfigLoader::LogSummary() const {
    std::string summary = "Tables (cache version " + std::to_string(clientVersion_) + ", server version " +
                          std::to_string(serverVersion_) + "):";
    for (TableKind kind : kAllTables) {
        summary += " " + std::string(TableBaseName(kind)) + " from " + std::string(NameOf(SourceOf(kind))) + ",";
    }
    summary.pop_back();
    rt::Log::Info(summary);
}
