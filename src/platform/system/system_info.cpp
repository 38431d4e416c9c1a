/*
 * Answers questions about the device from process-wide overrides, the environment and build-time
 * constants. The language, version and folder getters check the shared override record first and
 * work out the fallback anew on each call, so a changed override shows in the next answer. The
 * screen size is kept apart, in two atomics holding the last reported numbers.
 */
#include "platform/system/system_info.hpp"

#include "platform/system/log.hpp"

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <utility>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace rt {
namespace {

// An empty optional means no override; an empty string still counts as one and is returned as it
// is.
struct Overrides {
    std::optional<std::string> language;
    std::optional<std::string> appVersion;
    std::optional<std::filesystem::path> persistentFolder;
};

Overrides& CurrentOverrides() {
    static Overrides overrides;
    return overrides;
}

// A window may report its size from its own thread.
std::atomic<int> screenWidth{1080};
std::atomic<int> screenHeight{1920};

// Unset and empty variables both give an empty view. The view points into the environment itself,
// so use it before that variable changes.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// The locale that decides the language of messages, in POSIX precedence.
std::string_view MessagesLocale() {
    // An empty variable does not end the search: with LC_ALL and LC_MESSAGES empty and LANG=fr_FR,
    // the result is fr_FR.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto locale = Env(name); !locale.empty()) return locale;
    }
    return "";
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Regions match in upper case only; a missing or unlisted one gives plain Chinese.
std::string_view ChineseOfRegion(std::string_view region) {
    for (std::string_view simplified : {"CN", "SG"}) {
        if (region == simplified) return "ChineseSimplified";
    }
    for (std::string_view traditional : {"TW", "HK", "MO"}) {
        if (region == traditional) return "ChineseTraditional";
    }
    return "Chinese";
}

// Keep the 9 equal to the number of rows: more rows do not compile, and fewer leave blank ones
// that match an empty language code.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kLanguages{{
    {"en", "English"},
    {"fr", "French"},
    {"de", "German"},
    {"es", "Spanish"},
    {"it", "Italian"},
    {"pt", "Portuguese"},
    {"ru", "Russian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
}};

std::filesystem::path DefaultPersistentFolder() {
    if (auto dataDir = Env("TALLOMIR_DATA_DIR"); !dataDir.empty()) return dataDir;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (std::filesystem::path xdg = Env("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "tallomir";
    if (auto home = Env("HOME"); !home.empty()) return std::filesystem::path(home) / ".local/share/tallomir";
    Log::Warning("no HOME to keep files in; using ./tallomir");
    return "tallomir";
}

}  // namespace

std::string SystemInfo::SystemLanguage() {
    if (const auto& language = CurrentOverrides().language) return *language;
    return std::string(LanguageOfLocale(MessagesLocale()));
}

void SystemInfo::SetSystemLanguage(std::optional<std::string> language) {
    CurrentOverrides().language = std::move(language);
}

// Cuts codeset and modifier off first: zh_TW.UTF-8 becomes zh_TW, then language zh and region TW,
// giving ChineseTraditional. Only the language part is lowercased. The locale C, or an empty one,
// matches no row and gives Unknown.
std::string_view SystemInfo::LanguageOfLocale(std::string_view locale) {
    // language[_REGION][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    auto separator = locale.find('_');
    std::string language = Lowercase(locale.substr(0, separator));
    std::string_view region = separator == std::string_view::npos ? "" : locale.substr(separator + 1);
    if (language == "zh") return ChineseOfRegion(region);
    for (const auto& [code, name] : kLanguages) {
        if (language == code) return name;
    }
    return "Unknown";
}

std::string_view SystemInfo::PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return "IPhonePlayer";
#elif defined(__APPLE__)
    return "OSX";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

std::string SystemInfo::AppVersion() { return CurrentOverrides().appVersion.value_or(TALLOMIR_APP_VERSION); }

void SystemInfo::SetAppVersion(std::optional<std::string> version) {
    CurrentOverrides().appVersion = std::move(version);
}

// An existing folder is no error, so repeated calls are fine. When creation fails the path is
// still returned, so a result does not prove the folder exists.
std::filesystem::path SystemInfo::PersistentFolder() {
    const auto& overridden = CurrentOverrides().persistentFolder;
    std::filesystem::path folder = overridden ? *overridden : DefaultPersistentFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error(fmt::format("cannot create the data folder {}: {}", folder.string(), error.message()));
    return folder;
}

void SystemInfo::SetPersistentFolder(std::optional<std::filesystem::path> folder) {
    CurrentOverrides().persistentFolder = std::move(folder);
}

int SystemInfo::ScreenWidth() { return screenWidth; }
int SystemInfo::ScreenHeight() { return screenHeight; }

void SystemInfo::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

}  // namespace rt

