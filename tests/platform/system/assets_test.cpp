// Where the packed resources are read from.
#include "platform/system/assets.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

namespace rt {
namespace {

class AssetsTest : public ::testing::Test {
protected:
    // The root is shared by the whole process, so an override left behind would reach later tests.
    ~AssetsTest() override { Assets::SetRoot(std::nullopt); }

    // Unset for the whole test, because a value from the machine's own environment would beat
    // every SetRoot here.
    testing::ScopedEnv noEnvRoot{"TALLOMIR_ASSETS", std::nullopt};
    testing::TempFolder folder{"assets"};
};

TEST_F(AssetsTest, TheEnvironmentBeatsTheOverrideWhichBeatsTheBuiltInFolder) {
    const std::filesystem::path builtIn = Assets::Root();
    EXPECT_FALSE(builtIn.empty());

    Assets::SetRoot(folder.Path());
    EXPECT_EQ(Assets::Root(), folder.Path());
    {
        // Set while the override is still in place, so both compete. The end of the scope removes
        // it again.
        testing::ScopedEnv envRoot("TALLOMIR_ASSETS", "/elsewhere");
        EXPECT_EQ(Assets::Root(), "/elsewhere");
    }
    Assets::SetRoot(std::nullopt);
    EXPECT_EQ(Assets::Root(), builtIn);
}

TEST_F(AssetsTest, ReadsWholeFilesBelowTheRoot) {
    std::filesystem::create_directories(folder.Path() / "data");
    // The zero byte is added separately because a string built from a literal stops at the first
    // one. Together with the CRLF it shows that nothing is cut or translated.
    const std::string text = std::string("key,en\r\nlan.a,") + '\0' + "B";
    std::ofstream(folder.Path() / "data" / "lan.csv", std::ios::binary) << text;
    Assets::SetRoot(folder.Path());

    EXPECT_EQ(Assets::ReadText("data/lan.csv"), text);
    EXPECT_EQ(Assets::ReadText("data/missing.csv"), std::nullopt);
    // A folder exists under this name, but only a file can be read.
    EXPECT_EQ(Assets::ReadText("data"), std::nullopt);
}

// Names come from layouts and downloaded tables: none may reach outside the packed folder.
TEST_F(AssetsTest, ANameThatLeavesThePackedFolderNamesNothing) {
    std::filesystem::create_directories(folder.Path() / "inside" / "sprites");
    // This file really exists one level above the root, so a nullopt for it comes from refusing
    // the name.
    std::ofstream(folder.Path() / "secret.txt") << "not packed";
    std::ofstream(folder.Path() / "inside" / "sprites" / "car.svg") << "<svg/>";
    Assets::SetRoot(folder.Path() / "inside");

    EXPECT_EQ(Assets::PathOf("sprites/car.svg"), folder.Path() / "inside" / "sprites" / "car.svg");
    EXPECT_EQ(Assets::ReadText("sprites/car.svg"), "<svg/>");
    // The second name starts in a real folder and then climbs out; the third is absolute, which
    // would replace the root when joined to it.
    for (const char* name : {"../secret.txt", "sprites/../../secret.txt", "/etc/hostname", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Assets::PathOf(name), std::nullopt);
        EXPECT_EQ(Assets::ReadText(name), std::nullopt);
    }
}

}  // namespace
}  // namespace rt
