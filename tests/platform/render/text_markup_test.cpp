// The size markup of texts.
#include "platform/render/text_markup.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace rt {
namespace {

using Runs = std::vector<std::pair<std::string, int>>;

// Passes 40 as the size outside any tag, so a 40 in the table means unmarked text. The runs' texts
// are copied into strings, which lets whole lists be compared by value.
Runs Parse(std::string_view text) {
    Runs runs;
    for (const TextRun& run : ParseSizeMarkup(text, 40)) runs.emplace_back(std::string(run.text), run.size);
    return runs;
}

struct MarkupCase {
    std::string name;
    std::string text;
    Runs runs;
};

class SizeMarkupTest : public ::testing::TestWithParam<MarkupCase> {};

// Sizes nest: in Nested, closing the 20 goes back to 60 for d, and closing the 60 goes back to 40
// for e. A tag that isn't accepted stays in the text and doesn't split it, so BadSizesAreText is a
// single run of 40. Tags with nothing between them give no run, not an empty one.
INSTANTIATE_TEST_SUITE_P(
    Texts, SizeMarkupTest,
    ::testing::Values(MarkupCase{"Plain", "Race now", {{"Race now", 40}}},
                      MarkupCase{"OneRun", "<size=60>Big</size> small", {{"Big", 60}, {" small", 40}}},
                      MarkupCase{"Nested", "a<size=60>b<size=20>c</size>d</size>e",
                                 {{"a", 40}, {"b", 60}, {"c", 20}, {"d", 60}, {"e", 40}}},
                      MarkupCase{"UnclosedRunsToTheEnd", "x<size=50>y", {{"x", 40}, {"y", 50}}},
                      MarkupCase{"UnmatchedCloseIsText", "a</size>b", {{"a</size>b", 40}}},
                      MarkupCase{"UnknownTagIsText", "<b>bold</b>", {{"<b>bold</b>", 40}}},
                      MarkupCase{"BadSizesAreText", "<size=x>a<size=0>b<size=9999>c",
                                 {{"<size=x>a<size=0>b<size=9999>c", 40}}},
                      MarkupCase{"LessThanSignsStay", "1 < 2 <size=30>ok", {{"1 < 2 ", 40}, {"ok", 30}}},
                      MarkupCase{"TagsOnly", "<size=60></size>", {}},
                      MarkupCase{"ChineseInsideARun", "<size=60>金币</size>", {{"金币", 60}}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_P(SizeMarkupTest, SplitsIntoRunsOfOneSize) { EXPECT_EQ(Parse(GetParam().text), GetParam().runs); }

}  // namespace
}  // namespace rt
