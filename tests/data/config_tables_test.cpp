// Loading the six designer tables, rejecting broken ones, and looking rows up.
#include <gtest/gtest.h>

#include "data/config_tables.hpp"
#include "platform/system/system_info.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Quorvane::BigAmount;

// Equality compares position alone, so an expectation built from these pairs ignores the file name
// and wording of a problem.
struct ProblemPlace {
    int line;
    int column;
    bool operator==(const ProblemPlace&) const = default;
};

class ConfigTablesTest : public testing::Test {
protected:
    // The problem list is handed on without being cleared here, so a test that loads in a loop and
    // expects exactly one problem must clear it before each call.
    bool Load(TableKind kind, std::string_view text) {
        return tables.Load(kind, text, TableFileName(kind), problems);
    }

    std::vector<ProblemPlace> Places() const {
        std::vector<ProblemPlace> places;
        for (const CsvProblem& problem : problems) places.push_back({problem.line, problem.column});
        return places;
    }

    ConfigTables tables;
    std::vector<CsvProblem> problems;
};

using PartDic = std::map<int, std::vector<int>>;

// Each decoration is split at '~': its first number becomes the key in partDic and the remaining
// numbers are appended to that key's list. Row 1 has "1~2~5", which gives {1: [2, 5]}. The empty
// npc and ai cells in that row are accepted, whereas an empty road is not.
TEST_F(ConfigTablesTest, LevelDerivesRoadAndDecorations) {
    ASSERT_TRUE(Load(TableKind::Level,
                     "id,road,part,npc,ai\n"
                     "1,1~1~2~7,1~2~5,,\n"
                     "2,1~3,\"1~2~5,1~3~6\",\"4,5\",2\n"
                     "3,6,\"2~0~3,1~4~4,2~1~1\",,\n"));
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(tables.levels.size(), 3u);
    EXPECT_EQ(tables.levels[0].roadArr, (std::vector<int>{1, 1, 2, 7}));
    EXPECT_EQ(tables.levels[0].partDic, (PartDic{{1, {2, 5}}}));
    // Two decorations with the same key share one list in text order: "1~2~5,1~3~6" puts 2, 5 and
    // then 3, 6 under key 1.
    EXPECT_EQ(tables.levels[1].partDic, (PartDic{{1, {2, 5, 3, 6}}}));
    EXPECT_EQ(tables.levels[1].npc, (std::vector<int>{4, 5}));
    EXPECT_EQ(tables.levels[1].ai, (std::vector<int>{2}));
    EXPECT_EQ(tables.levels[2].roadArr, (std::vector<int>{6}));
    // Entries for one key need not be adjacent. "2~0~3" and "2~1~1" stand on either side of
    // "1~4~4", yet key 2 collects 0, 3, 1, 1.
    EXPECT_EQ(tables.levels[2].partDic, (PartDic{{1, {4, 4}}, {2, {0, 3, 1, 1}}}));
}

struct BrokenLevelCase {
    // Becomes the suffix of the test name, so it has to be unique in the list and use characters
    // GoogleTest accepts, such as letters and digits.
    const char* name;
    std::string_view text;
    std::vector<ProblemPlace> places;
};

class BrokenLevel : public ConfigTablesTest, public testing::WithParamInterface<BrokenLevelCase> {};

TEST_P(BrokenLevel, IsRejectedAtTheOffendingCell) {
    // The fixture is new for each case, so the level list starts empty and must still be empty
    // after the rejection.
    EXPECT_FALSE(Load(TableKind::Level, GetParam().text));
    EXPECT_EQ(Places(), GetParam().places);
    EXPECT_TRUE(tables.levels.empty());
}

// Places are one-based. In "1,1~1,1~2" the part cell starts at byte 7, hence {2, 7}. A cell that
// is missing altogether has no place of its own, so the problem lands on the first cell of its
// row. That is also why "2,1," reports {3, 1}: a trailing comma adds no cell. Reading continues
// after a bad row or cell, so one text can yield several problems, in file order.
const BrokenLevelCase kBrokenLevels[] = {
    {"NoRoadColumn", "id,part\n1,1~2~5", {{2, 1}}},
    {"EmptyRoad", "id,road,part\n1,,1~2~5", {{2, 3}}},
    {"RowEndsBeforePart", "id,road,part\n1,1~1", {{2, 1}}},
    {"DecorationWithTwoPieces", "id,road,part\n1,1~1,1~2", {{2, 7}}},
    {"DecorationWithALetter", "id,road,part\n1,1~1,1~x~2", {{2, 7}}},
    {"RoadCodeNotAnInteger", "id,road,part\n1,1~a,1~2~3", {{2, 3}}},
    {"RoadWithEmptyCode", "id,road,part\n1,1~~2,1~2~3", {{2, 3}}},
    {"IdNotANumber", "id,road,part\nx,1,1~2~3", {{2, 1}}},
    {"EveryBrokenRowReported", "id,road,part\n1,,1~2~3\n2,1,\n3,1,\"1~2~3,9\"", {{2, 3}, {3, 1}, {4, 5}}},
    {"RoadAndPartOfOneRowBothReported", "id,road,part\n1,z,1", {{2, 3}, {2, 5}}},
};

INSTANTIATE_TEST_SUITE_P(Levels, BrokenLevel, testing::ValuesIn(kBrokenLevels),
                         [](const testing::TestParamInfo<BrokenLevelCase>& tested) { return tested.param.name; });

TEST_F(ConfigTablesTest, EveryKindRejectsTextWithoutAHeader) {
    for (TableKind kind : kAllTables) {
        problems.clear();
        // A lone line end is a skipped blank line, which leaves no header row to point at; the
        // problem is then placed at 1:1.
        EXPECT_FALSE(Load(kind, "\r\n")) << TableBaseName(kind);
        ASSERT_EQ(problems.size(), 1u) << TableBaseName(kind);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message begins with this file name and place.
        EXPECT_EQ(problems[0].ToString().rfind(std::string(TableFileName(kind)) + ":1:1: ", 0), 0u)
            << problems[0].ToString();
    }
}

// An error page served in a table's place parses as CSV, but names no column.
TEST_F(ConfigTablesTest, EveryKindRejectsAHeaderThatNamesNoColumn) {
    for (TableKind kind : kAllTables) {
        problems.clear();
        EXPECT_FALSE(Load(kind, "Forbidden\nYou may not read this\n")) << TableBaseName(kind);
        // The unusable header is reported once, and the line below it adds no second problem.
        ASSERT_EQ(problems.size(), 1u) << TableBaseName(kind);
        EXPECT_EQ(Places(), (std::vector<ProblemPlace>{{1, 1}}));
    }
}

TEST_F(ConfigTablesTest, RejectedTextKeepsThePreviousTable) {
    ASSERT_TRUE(Load(TableKind::Car, "id,name\n1,car.1\n2,car.2"));
    // The row with id 7 is well formed, but "bad" in the next row rejects the whole text, so
    // neither row reaches the table.
    EXPECT_FALSE(Load(TableKind::Car, "id,name\n7,car.7\nbad,car.8"));
    ASSERT_EQ(tables.cars.size(), 2u);
    EXPECT_EQ(tables.cars[1].name, "car.2");
}

TEST_F(ConfigTablesTest, ValidTextReplacesTheWholeTable) {
    ASSERT_TRUE(Load(TableKind::Car, "id\n1\n2\n3"));
    // Loading replaces instead of merging: ids 1 to 3 disappear and only 9 remains.
    ASSERT_TRUE(Load(TableKind::Car, "id\n9"));
    ASSERT_EQ(tables.cars.size(), 1u);
    EXPECT_EQ(tables.cars[0].id, 9);
}

// Validation is called without a ConfigTables object. The list arrives with one entry, which must
// survive in front of the new one. In "pack1,lots" the bad cell starts after six bytes, giving
// column 7.
TEST(ConfigTablesIsValid, ChecksWithoutStoringAndAppendsProblems) {
    std::vector<CsvProblem> problems{{"earlier.csv", 1, 1, "kept"}};
    EXPECT_TRUE(ConfigTables::IsValid(TableKind::Shop, "id,diamond\npack1,60", "shop.csv", problems));
    EXPECT_FALSE(ConfigTables::IsValid(TableKind::Shop, "id,diamond\npack1,lots", "shop.csv", problems));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].message, "kept");
    EXPECT_EQ(problems[1].file, "shop.csv");
    EXPECT_EQ((ProblemPlace{problems[1].line, problems[1].column}), (ProblemPlace{2, 7}));
}

TEST_F(ConfigTablesTest, CarCellsFillTheirFieldsAndTheRestKeepDefaults) {
    // Header names match regardless of letter case, as ID and Name show. The CSV reader keeps the
    // blanks around 25, so it is the amount parsing that ignores them. The 30-digit amount exceeds
    // 64 bits and must come through without losing a digit.
    ASSERT_TRUE(Load(TableKind::Car,
                     "ID,Name,image,hangUp,firstBuy,manyBuyRate,time,wheel\n"
                     "3.6,car.4,Car04, 25 ,123456789012345678901234567890,1.15,2.5,2.5\n"));
    const data::Car& car = tables.cars.at(0);
    // Whole-number fields round to the nearest value: 3.6 becomes 4, where truncation would give
    // 3.
    EXPECT_EQ(car.id, 4);
    EXPECT_EQ(car.name, "car.4");
    EXPECT_EQ(car.image, "Car04");
    EXPECT_EQ(car.hangUp, BigAmount(25));
    EXPECT_EQ(car.firstBuy.ToString(), "123456789012345678901234567890");
    EXPECT_EQ(car.manyBuyRate, 1.15);
    EXPECT_EQ(car.time, 2.5f);
    // A tie goes to the even neighbour, so 2.5 becomes 2, not 3.
    EXPECT_EQ(car.wheel, 2);
    // No column names this field or the three below, so they keep their defaults.
    EXPECT_EQ(car.velocity, 5.0f);
    EXPECT_EQ(car.turnValue, 5.0f);
    EXPECT_EQ(car.angleTurnValue, 5.0f);
    EXPECT_EQ(car.angleTurnBackValue, 8.0f);
}

TEST_F(ConfigTablesTest, CarAmountThatIsNotWholeDigitsIsRejected) {
    // An amount takes neither an exponent nor a trailing letter. Both cells are reported, at bytes
    // 3 and 7 of the row.
    EXPECT_FALSE(Load(TableKind::Car, "id,hangUp,firstBuy\n1,1e3,12a"));
    EXPECT_EQ(Places(), (std::vector<ProblemPlace>{{2, 3}, {2, 7}}));
}

TEST_F(ConfigTablesTest, BaseTakesTheFirstRowOnly) {
    // The second data row differs in its values, so any 9 in the result would mean that it had
    // been read.
    ASSERT_TRUE(Load(TableKind::Base,
                     "base_buy_price,Base Profit,signReward,initGold,gasMax\n"
                     "1.5,2,\"10,20,30,40,50,60,100\",1000,30\n"
                     "9,9,,9,9\n"));
    const data::Base& base = tables.baseConfig;
    EXPECT_EQ(base.base_buy_price, 1.5);
    EXPECT_EQ(base.base_profit, 0.0) << "'Base Profit' is not the column base_profit";
    // The list stays one string with its commas; it is not split while loading.
    EXPECT_EQ(base.signReward, "10,20,30,40,50,60,100");
    EXPECT_EQ(base.initGold, BigAmount(1000));
    EXPECT_EQ(base.gasMax, 30);
    EXPECT_EQ(base.minVelocity, 5.0f);
    EXPECT_EQ(base.maxTurnValue, 20.0f);
    EXPECT_EQ(base.maxAngleTurnBackValue, 30.0f);
    EXPECT_EQ(base.initRandCount, 3);
    EXPECT_EQ(base.freeBuyCarTime, 1800);
    EXPECT_EQ(base.maxX3SkipLv, 5);
    EXPECT_EQ(base.likeCarLv, 5);
}

TEST_F(ConfigTablesTest, BaseWithoutADataRowIsRejectedAtItsHeader) {
    ASSERT_TRUE(Load(TableKind::Base, "gasMax\n30"));
    EXPECT_FALSE(Load(TableKind::Base, "\n  gasMax,useGas\n"));
    EXPECT_EQ(Places(), (std::vector<ProblemPlace>{{2, 1}}));
    EXPECT_EQ(tables.baseConfig.gasMax, 30);
}

TEST_F(ConfigTablesTest, RandAndShopRowsKeepFileOrder) {
    ASSERT_TRUE(Load(TableKind::Rand, "id,type,name,gold,diamond,weight,pic,multiple\n"
                                      "1,1,lan.rand.gold,0.25,0,30,gold,0\n"
                                      "2,3,lan.rand.box,0,0,5,box,2\n"));
    ASSERT_EQ(tables.randDatas.size(), 2u);
    EXPECT_EQ(tables.randDatas[0].gold, 0.25f);
    EXPECT_EQ(tables.randDatas[0].weight, 30);
    EXPECT_EQ(tables.randDatas[1].pic, "box");
    EXPECT_EQ(tables.randDatas[1].multiple, 2);

    // The first row ends in a comma, which adds no cell, so off stays empty without the row being
    // rejected. Pack 2 comes before pack 1 to show that rows are not sorted by id.
    ASSERT_TRUE(Load(TableKind::Shop, "id,removeAd,diamond,price,off\n"
                                      "com.tallomir.pack2,1,300,$4.99,\n"
                                      "com.tallomir.pack1,0,60,$0.99,-20%\n"));
    ASSERT_EQ(tables.shops.size(), 2u);
    EXPECT_EQ(tables.shops[0].id, "com.tallomir.pack2");
    EXPECT_EQ(tables.shops[0].removeAd, 1);
    EXPECT_EQ(tables.shops[0].off, "");
    EXPECT_EQ(tables.shops[1].price, "$0.99");
    EXPECT_EQ(tables.shops[1].off, "-20%");
}

TEST_F(ConfigTablesTest, LevelLookupTakesTheFirstMatchElseTheLastRow) {
    ASSERT_TRUE(Load(TableKind::Level, "id,diamond,road,part\n1,10,1,1~1~1\n2,20,1,1~1~1\n2,21,1,1~1~1\n3,30,1,1~1~1"));
    // Id 2 occurs twice with diamonds 20 and 21, and the earlier row wins.
    EXPECT_EQ(tables.GetLevelByID(2).diamond, 20);
    EXPECT_EQ(tables.GetLevelByID(3).diamond, 30);
    EXPECT_EQ(tables.GetLevelByID(99).diamond, 30);
    // An id below the smallest one also falls back to the last row, not to the first.
    EXPECT_EQ(tables.GetLevelByID(0).diamond, 30);
}

TEST_F(ConfigTablesTest, CarLookupTakesTheFirstMatchElseTheLastRow) {
    ASSERT_TRUE(Load(TableKind::Car, "id,name\n1,a\n2,b\n2,c\n5,d"));
    EXPECT_EQ(tables.GetCarByID(2).name, "b");
    EXPECT_EQ(tables.GetCarByID(6).name, "d");
    EXPECT_EQ(tables.GetCarByID(-1).name, "d");
}

TEST(ConfigTablesLookup, EmptyTablesGiveStandIns) {
    const ConfigTables tables;
    const data::Level& level = tables.GetLevelByID(7);
    EXPECT_EQ(level.id, 1);
    EXPECT_EQ(level.roadArr, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(level.partDic.empty());
    EXPECT_EQ(level.diamond, 0);
    const data::Car& car = tables.GetCarByID(7);
    EXPECT_EQ(car.id, 1);
    EXPECT_EQ(car.velocity, 5.0f);
    EXPECT_EQ(car.angleTurnBackValue, 8.0f);
}

class LanguageTexts : public ConfigTablesTest {
protected:
    void SetUp() override {
        // The key lan.start is repeated on purpose. A fatal failure here makes GoogleTest skip the
        // test body.
        ASSERT_TRUE(Load(TableKind::Lan, "key,en,zh\n"
                                         "lan.start,Start,开始\n"
                                         "lan.gold,Gold,金币\n"
                                         "lan.start,Go,出发\n"));
    }
    // The language setting lives outside the fixture, so without this reset it would carry over
    // into later tests.
    void TearDown() override { rt::SystemInfo::SetSystemLanguage(std::nullopt); }
};

TEST_F(LanguageTexts, DictionaryHoldsTheLastRowOfEachKeyWithoutComplaint) {
    EXPECT_TRUE(problems.empty());
    // The row list keeps both lan.start rows, while the dictionary has one entry per key and the
    // later row overwrites the earlier. Level and car lookups do the opposite and take the first
    // match.
    EXPECT_EQ(tables.lans.size(), 3u);
    ASSERT_EQ(tables.lanDic.size(), 2u);
    EXPECT_EQ(tables.lanDic.at("lan.start").en, "Go");
}

TEST_F(LanguageTexts, ReloadingDropsKeysOfTheOldTable) {
    ASSERT_TRUE(Load(TableKind::Lan, "key,en,zh\nlan.new,New,新\n"));
    rt::SystemInfo::SetSystemLanguage("English");
    // This key came from the table loaded in SetUp; once it is gone, the lookup returns the key
    // itself.
    EXPECT_EQ(tables.GetLanByKey("lan.gold"), "lan.gold");
    EXPECT_EQ(tables.GetLanByKey("lan.new"), "New");
}

TEST_F(LanguageTexts, UnknownKeyGivesTheKey) {
    rt::SystemInfo::SetSystemLanguage("ChineseSimplified");
    EXPECT_EQ(tables.GetLanByKey("lan.missing"), "lan.missing");
    EXPECT_EQ(tables.GetLanByKey(""), "");
}

TEST_F(LanguageTexts, ChineseSystemLanguagesReadZhAndAllOthersEn) {
    const std::map<std::string, std::string> goldByLanguage{
        {"Chinese", "金币"}, {"ChineseSimplified", "金币"}, {"ChineseTraditional", "金币"},
        {"English", "Gold"}, {"Japanese", "Gold"},          {"Unknown", "Gold"},
    };
    for (const auto& [language, gold] : goldByLanguage) {
        // The table was loaded before any of these languages was set, so the choice of column has
        // to happen at lookup time.
        rt::SystemInfo::SetSystemLanguage(language);
        EXPECT_EQ(tables.GetLanByKey("lan.gold"), gold) << language;
    }
}

}  // namespace
