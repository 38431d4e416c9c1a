/*
 * Checks how the language, app version, data folder and screen size are chosen. An explicit
 * override comes first, then the environment where it applies, then a default. Overrides last for
 * the whole process, so each test that sets one also puts it back, while environment variables are
 * restored by their scoped objects.
 */
#include "platform/system/system_info.hpp"

#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(SystemInfoTest, LanguageOfLocale) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The language code counts in either case, and an encoding after "." or a modifier after "@"
    // is ignored. For "zh" the region picks the script, and without one the result is plain
    // "Chinese". The code must match in full, so "eng" is not taken for "en".
    const Case cases[] = {
        {"en_US.UTF-8", "English"},
        {"en", "English"},
        {"EN_gb", "English"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_TW.Big5", "ChineseTraditional"},
        {"zh_HK.UTF-8", "ChineseTraditional"},
        {"zh_MO", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"zh.UTF-8", "Chinese"},
        {"fr_FR@euro", "French"},
        {"de_DE.UTF-8", "German"},
        {"es_MX", "Spanish"},
        {"it_IT", "Italian"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"ru_RU.KOI8-R", "Russian"},
        {"ja_JP.eucJP", "Japanese"},
        {"ko_KR", "Korean"},
        {"nl_NL", "Unknown"},
        {"eng_US", "Unknown"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemInfo::LanguageOfLocale(c.locale), c.language) << "locale '" << c.locale << "'";
    }
}

TEST(SystemInfoTest, SystemLanguageFollowsTheLocaleVariablesInPosixOrder) {
    struct Case {
        std::optional<std::string> lcAll, lcMessages, lang;
        const char* language;
    };
    // The columns run from strongest to weakest. An empty variable is passed over like an unset
    // one, so the fourth row falls through to LANG.
    const Case cases[] = {
        {{}, {}, "de_DE.UTF-8", "German"},
        {{}, "fr_FR", "de_DE", "French"},
        {"ja_JP", "fr_FR", "de_DE", "Japanese"},
        {"", "", "zh_TW", "ChineseTraditional"},
        {{}, {}, {}, "Unknown"},
    };
    for (const Case& c : cases) {
        testing::ScopedEnv lcAll("LC_ALL", c.lcAll);
        testing::ScopedEnv lcMessages("LC_MESSAGES", c.lcMessages);
        testing::ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(SystemInfo::SystemLanguage(), c.language);
    }
}

TEST(SystemInfoTest, OverriddenLanguageWinsUntilCleared) {
    // Fixes what lies beneath the override, so the answer after clearing is English on any
    // machine.
    testing::ScopedEnv lcAll("LC_ALL", "en_US");
    SystemInfo::SetSystemLanguage("Korean");
    EXPECT_EQ(SystemInfo::SystemLanguage(), "Korean");
    SystemInfo::SetSystemLanguage(std::nullopt);
    EXPECT_EQ(SystemInfo::SystemLanguage(), "English");
}

TEST(SystemInfoTest, PlatformNameMatchesTheBuild) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Android also defines __linux__, so the condition above has to exclude it by name.
    EXPECT_EQ(SystemInfo::PlatformName(), "Linux");
#elif defined(_WIN32)
    EXPECT_EQ(SystemInfo::PlatformName(), "Windows");
#endif
}

TEST(SystemInfoTest, OverriddenAppVersionWinsUntilCleared) {
    // Taken before the override, because the built-in version is not written into the test and
    // must come back unchanged.
    std::string built = SystemInfo::AppVersion();
    EXPECT_FALSE(built.empty());
    SystemInfo::SetAppVersion("9.9.9-test");
    EXPECT_EQ(SystemInfo::AppVersion(), "9.9.9-test");
    SystemInfo::SetAppVersion(std::nullopt);
    EXPECT_EQ(SystemInfo::AppVersion(), built);
}

TEST(SystemInfoTest, PersistentFolderPrecedenceAndCreation) {
    testing::TempFolder base("system-info");
    const auto& root = base.Path();
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> overridden;
        std::optional<std::string> dataDir, xdgDataHome;
        std::filesystem::path expected;
    };
    // Later rows leave weaker sources set while adding a stronger one, which proves the order.
    // "tallomir" is appended below the XDG and home folders, while the data dir and the override
    // are used as they are.
    const Case cases[] = {
        {"home", {}, {}, {}, root / "home/.local/share/tallomir"},
        {"xdg", {}, {}, (root / "xdg").string(), root / "xdg/tallomir"},
        {"relative xdg is ignored", {}, {}, "relative/xdg", root / "home/.local/share/tallomir"},
        {"data dir", {}, (root / "data").string(), (root / "xdg").string(), root / "data"},
        {"override", root / "override", (root / "data").string(), (root / "xdg").string(), root / "override"},
    };
    // Points the home fallback into the temporary folder, so the test does not create anything in
    // the user's real home.
    testing::ScopedEnv home("HOME", (root / "home").string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScopedEnv dataDir("TALLOMIR_DATA_DIR", c.dataDir);
        testing::ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        SystemInfo::SetPersistentFolder(c.overridden);
        std::filesystem::path folder = SystemInfo::PersistentFolder();
        EXPECT_EQ(folder, c.expected);
        // Asking for the folder also creates it, missing parents included; the test itself makes
        // none of them.
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
    SystemInfo::SetPersistentFolder(std::nullopt);
}

TEST(SystemInfoTest, ScreenIsPortraitFullHdUntilAWindowReportsItsSize) {
    // Holds only while no earlier test in the process has left another size behind.
    EXPECT_EQ(SystemInfo::ScreenWidth(), 1080);
    EXPECT_EQ(SystemInfo::ScreenHeight(), 1920);
    SystemInfo::SetScreenSize(720, 1280);
    EXPECT_EQ(SystemInfo::ScreenWidth(), 720);
    EXPECT_EQ(SystemInfo::ScreenHeight(), 1280);
    // There is no cleared state to return to here, so the default size is written back by hand.
    SystemInfo::SetScreenSize(1080, 1920);
}

}  // namespace
}  // namespace rt
