// Store pages on a desktop: web addresses handed to the opener program only
// when allowed, as one untouched argument; everything else only logged.
#include "platform/services/desktop/desktop_store_page_service.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/settings_store.hpp"
#include "platform/system/text_file.hpp"
#include "support/captured_log.hpp"
#include "support/scoped_sandbox.hpp"

namespace rt {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

class DesktopStorePageServiceTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the sandbox folder and the opener path are ready. The
    // script writes next to itself, to its own path plus ".args", which is where OpenerArguments
    // looks.
    DesktopStorePageServiceTest() {
        // Stands in for xdg-open: writes how many arguments it got and the first one.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$0.args\"\n";
        // A file made through a stream is not executable, so the script could not be started
        // without this.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }

    /// What the opener was given, once it has run.
    std::optional<std::string> OpenerArguments() const {
        // The opener runs as a separate process and may finish after OpenUrl returns. 500 waits of
        // 10 ms give it about five seconds before the test gives up.
        for (int wait = 0; wait < 500; ++wait) {
            // The shell creates the output file before printf fills it, so an existing file may
            // still be empty. The newline after the argument count shows that writing has
            // happened.
            if (auto text = ReadTextFile(opener.string() + ".args"); text && text->find('\n') != std::string::npos) {
                return text;
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

    testing::CapturedLog log;
    testing::ScopedSandbox sandbox{"store-page"};
    // Built from the sandbox's folder, so it must stay declared after the sandbox.
    std::filesystem::path opener = sandbox.Folder() / "opener";
    SettingsStore& settings = sandbox.Store();
};

TEST_F(DesktopStorePageServiceTest, OnlyLogsTheAddressUnlessAllowedToOpenIt) {
    DesktopStorePageService pages(opener.string());
    pages.OpenUrl("https://example.com/tallomir");
    EXPECT_EQ(log.Lines(), Lines{"(STORE PAGE) https://example.com/tallomir (set desktop.openUrls to 1 to open it)"});
}

TEST_F(DesktopStorePageServiceTest, HandsAWebAddressToTheOpenerAsOneArgument) {
    settings.SetInt(DesktopStorePageService::kOpenUrlsKey, 1);
    // Holds a space, quotes, a semicolon, a variable and two command substitutions. Through a
    // shell it would be split or expanded; the expected "1" and unchanged text show that it was
    // not.
    const std::string url = "https://example.com/a b;touch \"$HOME/x\" $(id)&c=`id`";
    {
        DesktopStorePageService pages(opener.string());
        pages.OpenUrl(url);
        EXPECT_EQ(log.Lines(), Lines{"(STORE PAGE) Opening " + url});
    }
    EXPECT_EQ(OpenerArguments(), "1\n" + url);
}

TEST_F(DesktopStorePageServiceTest, LeavesAddressesOtherThanWebPagesToTheLog) {
    // Opening is allowed here, so the kind of address is the only reason left to refuse. "--help"
    // would otherwise reach the opener as an option.
    settings.SetInt(DesktopStorePageService::kOpenUrlsKey, 1);
    DesktopStorePageService pages(opener.string());
    pages.OpenUrl("market://details?id=com.quorvane.tallomir");
    pages.OpenUrl("--help");
    const std::string notOpened = " (not a web address; a desktop cannot open it)";
    EXPECT_EQ(log.Lines(), (Lines{"(STORE PAGE) market://details?id=com.quorvane.tallomir" + notOpened,
                                  "(STORE PAGE) --help" + notOpened}));
}

TEST_F(DesktopStorePageServiceTest, MissingOpenerIsAWarningNotACrash) {
    settings.SetInt(DesktopStorePageService::kOpenUrlsKey, 1);
    DesktopStorePageService pages((sandbox.Folder() / "no-such-program").string());
    pages.OpenUrl("https://example.com");
    const Lines lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("(STORE PAGE) Couldn't start ")) << lines[0];
}

}  // namespace
}  // namespace rt
