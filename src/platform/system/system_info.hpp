#pragma once
// What the game asks of the device: its language, platform, version, where it
// may keep files and how big the screen is. Each answer can be overridden, by
// tests and by the player's settings. Set overrides from the main thread.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class SystemInfo {
public:
    /// The device's language as a name such as "English", "ChineseSimplified" or "Unknown".
    static std::string SystemLanguage();
    /// An empty value restores the device's language.
    static void SetSystemLanguage(std::optional<std::string> language);
    /// Maps a POSIX locale such as "zh_TW.UTF-8" to a language name.
    static std::string_view LanguageOfLocale(std::string_view locale);

    /// "Linux", "Windows", "OSX", "Android" or "IPhonePlayer", fixed by the build.
    static std::string_view PlatformName();

    static std::string AppVersion();
    /// An empty value restores the version the game was built as.
    static void SetAppVersion(std::optional<std::string> version);

    /// The folder the game keeps its files in, created on first use: the override
    /// if set, else $TALLOMIR_DATA_DIR, else $XDG_DATA_HOME/tallomir, else
    /// ~/.local/share/tallomir.
    static std::filesystem::path PersistentFolder();
    /// An empty value restores the default folder.
    static void SetPersistentFolder(std::optional<std::filesystem::path> folder);

    /// The screen in pixels; portrait 1080 x 1920 until a window reports its size.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
};

}  // namespace rt
