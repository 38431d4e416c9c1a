// How a header binds columns to record fields and how cells convert to field values.
#include <gtest/gtest.h>

#include "data/csv_records.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Quorvane::BigAmount;

// Feeds short CSV texts to the table reader and compares the filled records, and the places of the
// reported problems, with the expected ones. Header and row tests go through one helper that
// parses the text and then fills one record per data row, gathering the problems of both stages in
// a single list. Cell tests skip the table and convert one text straight to a value. The record's
// fields start at unusual defaults, so a field the reader left alone can be told from one it
// filled.
struct Sample {
    int id = -1;
    double base_buy_price = -1;
    float fVelocity = -1;
    BigAmount gold = 42;
    std::vector<int> npc{9};
    std::string name = "unset";
};

constexpr CsvField<Sample> kSampleFields[] = {
    {"id", &Sample::id},     {"base_buy_price", &Sample::base_buy_price}, {"fVelocity", &Sample::fVelocity},
    {"gold", &Sample::gold}, {"npc", &Sample::npc},                       {"name", &Sample::name},
};

/// The records of the text's data rows, with the problems met on the way.
struct Filled {
    std::vector<Sample> records;
    std::vector<CsvProblem> problems;
    // Stays true only if the text parsed and every data row filled; a single bad cell turns it
    // false for the whole text.
    bool valid = true;
};

Filled FillSamples(std::string_view text) {
    Filled filled;
    const std::optional<CsvTable> table = CsvTable::Parse(text, "sample.csv", filled.problems);
    // Without a table there are no rows to fill, so the result carries no records, only the
    // problems that parsing reported.
    if (!table) {
        filled.valid = false;
        return filled;
    }
    for (const CsvRow& row : table->DataRows()) {
        // Fill stands left of && so that it still runs after an earlier row has failed; the other
        // way round, the first bad row would hide the problems of later ones. The record is added
        // before it is filled, so a failing row leaves a record too.
        filled.valid = table->Fill(filled.records.emplace_back(), row, kSampleFields, filled.problems) && filled.valid;
    }
    return filled;
}

// Leaves the message out, so the tests pin where a problem is reported without depending on its
// wording.
struct ProblemPlace {
    std::string file;
    int line;
    int column;
    bool operator==(const ProblemPlace&) const = default;
};

std::vector<ProblemPlace> PlacesOf(const std::vector<CsvProblem>& problems) {
    std::vector<ProblemPlace> places;
    for (const CsvProblem& problem : problems) places.push_back({problem.file, problem.line, problem.column});
    return places;
}

TEST(CsvHeaderKey, KeepsLowerLettersAndDigitsAndLowersCapitals) {
    EXPECT_EQ(NormalisedHeaderKey("ID"), "id");
    EXPECT_EQ(NormalisedHeaderKey("Id_"), "id");
    EXPECT_EQ(NormalisedHeaderKey("Base Buy Price"), "basebuyprice");
    EXPECT_EQ(NormalisedHeaderKey("base_buy_price"), "basebuyprice");
    EXPECT_EQ(NormalisedHeaderKey("gas2Diamond"), "gas2diamond");
    // Bytes outside ASCII are dropped along with the blank, the hyphen and the hash sign, which
    // leaves only the t and the 1.
    EXPECT_EQ(NormalisedHeaderKey("\xC3\xA9t\xC3\xA9 -#1"), "t1");
}

// An expected -1 means the field kept its default because the header did not bind to it.
struct BindingCase {
    const char* header;
    const char* cell;
    int id;
    double basePrice;
    float velocity;

    // GoogleTest finds this function through the argument's type and uses it to name the failing
    // case by its header.
    friend void PrintTo(const BindingCase& c, std::ostream* out) { *out << "header \"" << c.header << '"'; }
};

class CsvHeaderBinding : public testing::TestWithParam<BindingCase> {};

// A field binds when its own name is one of the header's keys: the exact text or the normalised form.
TEST_P(CsvHeaderBinding, FillsOnlyFieldsNamedByAKey) {
    const BindingCase& c = GetParam();
    // Header and cell become a text of two lines, so exactly one data row is expected.
    const Filled filled = FillSamples(std::string(c.header) + "\n" + c.cell);
    ASSERT_TRUE(filled.valid);
    ASSERT_EQ(filled.records.size(), 1u);
    EXPECT_EQ(filled.records[0].id, c.id);
    EXPECT_EQ(filled.records[0].base_buy_price, c.basePrice);
    EXPECT_EQ(filled.records[0].fVelocity, c.velocity);
}

// Only the header is normalised, never the field name. "Base Buy Price" becomes "basebuyprice",
// which is not "base_buy_price", so a field with an underscore or a capital binds by its exact
// text alone, while "id" also accepts "ID" and " i-d ".
INSTANTIATE_TEST_SUITE_P(Headers, CsvHeaderBinding,
                         testing::Values(BindingCase{"id", "7", 7, -1, -1}, BindingCase{"ID", "7", 7, -1, -1},
                                         BindingCase{"Id_", "7", 7, -1, -1}, BindingCase{" i-d ", "7", 7, -1, -1},
                                         BindingCase{"ident", "7", -1, -1, -1},
                                         BindingCase{"base_buy_price", "7", -1, 7, -1},
                                         BindingCase{"Base Buy Price", "7", -1, -1, -1},
                                         BindingCase{"basebuyprice", "7", -1, -1, -1},
                                         BindingCase{"fVelocity", "7", -1, -1, 7},
                                         BindingCase{"fvelocity", "7", -1, -1, -1},
                                         BindingCase{"FVelocity", "7", -1, -1, -1}));

TEST(CsvHeaderBinding, ExactTextBeatsAnotherColumnsNormalisedForm) {
    // Both columns offer the key "id", but only the second has it as its exact text, so the later
    // column wins.
    EXPECT_EQ(FillSamples("ID,id\n1,2").records.at(0).id, 2);
    EXPECT_EQ(FillSamples("id,ID\n1,2").records.at(0).id, 1);
    // Neither text is exactly "id" and both normalise to it; on such a tie the first column is
    // taken.
    EXPECT_EQ(FillSamples("I_D,ID\n1,2").records.at(0).id, 1);
}

TEST(CsvHeaderBinding, RepeatedHeaderTextIsAProblemAtTheRepeat) {
    const Filled filled = FillSamples("id,name,id\n1,a,2");
    EXPECT_FALSE(filled.valid);
    // Columns count characters from 1, not cells: "id,name," takes up eight, so the repeated "id"
    // begins at 9.
    EXPECT_EQ(PlacesOf(filled.problems), (std::vector<ProblemPlace>{{"sample.csv", 1, 9}}));
}

TEST(CsvHeaderBinding, TextWithoutAnyRowHasNoHeader) {
    // A text of nothing but line breaks counts as empty; both report their problem at the very
    // start.
    for (std::string_view text : {"", "\r\n\n"}) {
        const Filled filled = FillSamples(text);
        EXPECT_FALSE(filled.valid);
        EXPECT_EQ(PlacesOf(filled.problems), (std::vector<ProblemPlace>{{"sample.csv", 1, 1}}));
    }
}

TEST(CsvRecordFill, MissingEmptyAndUnknownCellsLeaveDefaults) {
    // The first row has empty name and gold cells, the second stops after its id, and npc has no
    // column at all. An empty cell is no failure here, although converting an empty text to a
    // number directly is one. The final line break adds no third record.
    const Filled filled = FillSamples("id,extra,name,gold\n5,ignored,,\n6\n");
    ASSERT_TRUE(filled.valid);
    ASSERT_EQ(filled.records.size(), 2u);
    EXPECT_EQ(filled.records[0].id, 5);
    EXPECT_EQ(filled.records[0].name, "unset");
    EXPECT_EQ(filled.records[0].gold, BigAmount(42));
    EXPECT_EQ(filled.records[1].id, 6);
    EXPECT_EQ(filled.records[1].npc, std::vector<int>{9});
}

TEST(CsvRecordFill, EveryCellThatDoesNotConvertIsAProblemAtThatCell) {
    const Filled filled = FillSamples("name,id,gold\nok,x,1\nfine,2,\"\n12a\"\n");
    EXPECT_FALSE(filled.valid);
    EXPECT_EQ(PlacesOf(filled.problems), (std::vector<ProblemPlace>{{"sample.csv", 2, 4}, {"sample.csv", 3, 8}}));
    ASSERT_FALSE(filled.problems.empty());
    EXPECT_NE(filled.problems[0].message.find("'x'"), std::string::npos);
    EXPECT_NE(filled.problems[0].message.find("id"), std::string::npos);
}

TEST(CsvRecordFill, QuotedListCellFillsAList) {
    // The quotes keep the commas inside one cell; without them the row would have three cells and
    // npc would get only the first.
    EXPECT_EQ(FillSamples("npc\n\"3,1,4\"").records.at(0).npc, (std::vector<int>{3, 1, 4}));
}

// Folds success and value into one optional, so a single comparison checks both; whatever a failed
// conversion left in the value is dropped.
template <class Value>
std::optional<Value> Converted(std::string_view text) {
    Value value{};
    if (!ParseCsvValue(text, value)) return std::nullopt;
    return value;
}

struct IntCase {
    std::string_view text;
    std::optional<int> value;

    friend void PrintTo(const IntCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class CsvIntCell : public testing::TestWithParam<IntCase> {};

TEST_P(CsvIntCell, Converts) { EXPECT_EQ(Converted<int>(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(
    Cells, CsvIntCell,
    testing::Values(IntCase{"7", 7}, IntCase{"-3", -3}, IntCase{"+4", 4}, IntCase{" 5\t", 5}, IntCase{"3.6", 4},
                    IntCase{"2.5", 2}, IntCase{"3.5", 4}, IntCase{"-2.5", -2}, IntCase{"0.5", 0},
                    IntCase{"-3.6", -4}, IntCase{"2.", 2}, IntCase{"2147483647", 2147483647},
                    IntCase{"abc", std::nullopt}, IntCase{"12a", std::nullopt}, IntCase{"1e3", std::nullopt},
                    IntCase{"1,5", std::nullopt}, IntCase{"+-1", std::nullopt}, IntCase{"1 2", std::nullopt},
                    IntCase{"2147483648", std::nullopt}, IntCase{"1.2.3", std::nullopt},
                    IntCase{"1e10.5", std::nullopt}, IntCase{"", std::nullopt}));

TEST(CsvNumberCell, FloatsAndDoublesUseAPointAndRejectTheRest) {
    EXPECT_EQ(Converted<float>("1.5"), 1.5f);
    EXPECT_EQ(Converted<float>("-0.25"), -0.25f);
    EXPECT_EQ(Converted<float>("1e3"), 1000.0f);
    EXPECT_EQ(Converted<double>("0.1"), 0.1);
    EXPECT_EQ(Converted<double>(" 2 "), 2.0);
    // The whole text must be a finite number, so a trailing suffix fails as well as "nan" and
    // "inf".
    for (std::string_view bad : {"1,5", "x", "nan", "inf", "1.5f", ""}) {
        EXPECT_EQ(Converted<float>(bad), std::nullopt) << bad;
        EXPECT_EQ(Converted<double>(bad), std::nullopt) << bad;
    }
}

TEST(CsvAmountCell, IsAnOptionalSignAndDigitsBetweenBlanks) {
    EXPECT_EQ(Converted<BigAmount>(" 123 "), BigAmount(123));
    EXPECT_EQ(Converted<BigAmount>("-5"), BigAmount(-5));
    EXPECT_EQ(Converted<BigAmount>("+7"), BigAmount(7));
    // Thirty digits exceed any 64-bit integer, so the result is compared as text.
    EXPECT_EQ(Converted<BigAmount>("123456789012345678901234567890").value().ToString(),
              "123456789012345678901234567890");
    for (std::string_view bad : {"1e3", "12a", "1.0", "- 5", "--5", "+-5", "1 000", " ", ""}) {
        EXPECT_EQ(Converted<BigAmount>(bad), std::nullopt) << bad;
    }
}

TEST(CsvListCell, SplitsAtEveryComma) {
    using Ints = std::vector<int>;
    using Texts = std::vector<std::string>;
    EXPECT_EQ(Converted<Ints>("1,2,3"), (Ints{1, 2, 3}));
    EXPECT_EQ(Converted<Ints>("4"), (Ints{4}));
    // Each piece follows the rules of a single int cell, so 1.5 rounds to the even 2.
    EXPECT_EQ(Converted<Ints>("1.5,2"), (Ints{2, 2}));
    // An empty piece is no int and fails the whole list, whereas a list of texts keeps it as an
    // empty string.
    EXPECT_EQ(Converted<Ints>("1,,2"), std::nullopt);
    EXPECT_EQ(Converted<Ints>("1,x"), std::nullopt);
    EXPECT_EQ(Converted<Texts>("a,,b~c"), (Texts{"a", "", "b~c"}));
}

TEST(CsvText, SplitAtKeepsEmptyPieces) {
    using Pieces = std::vector<std::string_view>;
    EXPECT_EQ(SplitAt("1~2~3", '~'), (Pieces{"1", "2", "3"}));
    EXPECT_EQ(SplitAt("~a~", '~'), (Pieces{"", "a", ""}));
    // There is one piece more than there are separators, so an empty text still gives one empty
    // piece.
    EXPECT_EQ(SplitAt("", '~'), (Pieces{""}));
}

}  // namespace
