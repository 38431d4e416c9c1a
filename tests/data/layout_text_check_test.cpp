// The layouts' texts in both languages: the shipped layouts find every key
// with both texts and fit them; in a small layout, each kind of fault is
// reported at its label and a text that fits is left alone.
#include "data/layout_text_check.hpp"

#include "data/table_kind.hpp"
#include "platform/system/assets.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using rt::testing::ScopedEnv;
using rt::testing::TempFolder;

// Runs the layout text check on the shipped assets and on small layouts written to a temporary
// folder. Each test loads a language table from CSV text, has the check read the layouts under the
// assets root, and compares the returned problem strings; an empty list means that nothing is
// wrong. The assets root is shared by the whole process, so the fixture points it at its folder
// before a check and resets it afterwards.
std::string Describe(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) text += "\n  " + problem;
    return text;
}

ConfigTables TablesWithTexts(const std::string& lanCsv) {
    ConfigTables tables;
    std::vector<CsvProblem> problems;
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so compile only
    // in functions returning void.
    EXPECT_TRUE(tables.Load(TableKind::Lan, lanCsv, "lan.csv", problems));
    return tables;
}

TEST(LayoutTexts, ShippedLayoutsHaveBothLanguagesAndFit) {
    const ScopedEnv packedAssets("TALLOMIR_ASSETS", std::nullopt);
    ConfigTables tables;
    std::vector<CsvProblem> problems;
    std::ifstream file(rt::Assets::Root() / "data/lan.csv");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(tables.Load(TableKind::Lan, text, "lan.csv", problems));
    const std::vector<std::string> found = CheckLayoutTexts(tables);
    EXPECT_TRUE(found.empty()) << Describe(found);
}

// One layout whose labels, 300 × 60 at 40 units per em, each show one case.
class LayoutTextsInAFolder : public ::testing::Test {
protected:
    LayoutTextsInAFolder() {
        // Members are built before this body runs, so the folder already exists here. The ui
        // directory must be made as well, since an ofstream creates no directories.
        rt::Assets::SetRoot(assets_.Path());
        std::filesystem::create_directories(assets_.Path() / "ui");
    }
    // Runs before the members are destroyed, so the root no longer names the folder when its owner
    // goes away.
    ~LayoutTextsInAFolder() override { rt::Assets::SetRoot(std::nullopt); }

    // Each call overwrites the same case.json, so one test can try many texts. The temporary
    // stream closes at the end of its statement, which puts the whole file on disk before the
    // check reads it. The text is spliced in unescaped, so it must not contain quotes or
    // backslashes.
    std::vector<std::string> Check(const std::string& labelText, const std::string& overflow = "wrap") {
        std::ofstream(assets_.Path() / "ui/case.json") << R"({"name": "Panel", "children": [{"name": "Label",
            "rect": {"sizeDelta": [300, 60]}, "widgets": [{"type": "text", "fontSize": 40, "text": ")"
                                                       << labelText << R"(", "horizontalOverflow": ")" << overflow
                                                       << R"("}]}]})";
        return CheckLayoutTexts(tables_);
    }

    // Each faulty row has one fault in one language, with the other text short or absent. The long
    // Chinese sentence has 19 characters; at about one em, or 40 units, each, seven fit across
    // 300, so it takes three lines, at least 120 units against a height of 60.
    ConfigTables tables_ = TablesWithTexts(
        "key,en,zh\n"
        "lan.short,Go,走\n"
        "lan.noChinese,Go,\n"
        "lan.long,A sentence far too long for a small label,一句话\n"
        "lan.wideChinese,Go,这是一句对这个小标签来说太长的中文句子\n"
        "lan.oneWord,Unbreakablewordthatcannotwrap,走\n"
        "lan.value,Level {0},第{0}关\n"
        "lan.wideValue,{0}{0}{0}{0},{0}\n");
    ScopedEnv assetsOverride_{"TALLOMIR_ASSETS", std::nullopt};
    TempFolder assets_{"layout_texts"};
};

TEST_F(LayoutTextsInAFolder, TextsThatFitOrAreNoKeysPass) {
    // The last text is far wider than the label and still passes, because only language keys are
    // looked up and measured.
    for (const char* text : {"lan.short", "lan.value", "Plain words that are no key and run far past the label"}) {
        SCOPED_TRACE(text);
        const std::vector<std::string> found = Check(text);
        EXPECT_TRUE(found.empty()) << Describe(found);
    }
}

TEST_F(LayoutTextsInAFolder, EachFaultIsReportedAtItsLabel) {
    struct Case {
        const char* text;
        const char* overflow;
        const char* problem;
    };
    // lan.long appears twice because it fails both ways: wrapped it grows too tall, and with
    // overflow it stays on one line and grows too wide. A single long word has no place to break,
    // so wrapping does not help it.
    const Case cases[] = {
        {"lan.absent", "wrap", "language key 'lan.absent' has no row in lan.csv"},
        {"lan.noChinese", "wrap", "language key 'lan.noChinese' has no Chinese text"},
        {"lan.long", "wrap", "the English text of 'lan.long' needs"},
        {"lan.wideChinese", "wrap", "the Chinese text of 'lan.wideChinese' needs"},
        {"lan.oneWord", "wrap", "the English text of 'lan.oneWord' needs"},
        {"lan.long", "overflow", "the English text of 'lan.long' needs"},
        {"lan.wideValue", "wrap", "the English text of 'lan.wideValue' needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.overflow);
        const std::vector<std::string> found = Check(c.text, c.overflow);
        // ASSERT, because the lines below index the first element.
        ASSERT_EQ(found.size(), 1u) << Describe(found);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(found[0].rfind("ui/case.json: /Panel/Label: ", 0), 0u) << found[0];
        EXPECT_NE(found[0].find(c.problem), std::string::npos) << found[0];
    }
}

TEST_F(LayoutTextsInAFolder, AnOverflowSaysHowMuchRoomTheTextNeeds) {
    const std::vector<std::string> found = Check("lan.long", "overflow");
    ASSERT_EQ(found.size(), 1u) << Describe(found);
    EXPECT_NE(found[0].find("overflows its label of 300 × 60"), std::string::npos) << found[0];
}

// The tip label is laid out empty; the yard's code puts its refusals in.
TEST_F(LayoutTextsInAFolder, KeysTheCodeShowsAreCheckedInTheirLabel) {
    std::ofstream(assets_.Path() / "ui/top_tip.json")
        << R"({"name": "TopTip", "children": [{"name": "Text", "widgets": [{"type": "text"}]}]})";
    const std::vector<std::string> found = CheckLayoutTexts(tables_);
    ASSERT_FALSE(found.empty());
    // Only the first problem is compared, as others may follow it. The label is found here and the
    // fixture's table has no row for the key, so the report is about the row.
    EXPECT_EQ(found[0], "ui/top_tip.json: /TopTip/Text: language key 'lan.nomorePort' has no row in lan.csv");
}

TEST_F(LayoutTextsInAFolder, ALabelTheCodeShowsKeysInMustBeThere) {
    // The root has no child named Text, so the path leads nowhere, and that must be reported and
    // not skipped.
    std::ofstream(assets_.Path() / "ui/top_tip.json") << R"({"name": "TopTip"})";
    const std::vector<std::string> found = CheckLayoutTexts(tables_);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0], "ui/top_tip.json: /TopTip/Text: no label here to show the game's key 'lan.nomorePort'");
}

}  // namespace
