// Reading an SVG's natural size from its root element.
#include "platform/render/svg_size.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rt::testing {
namespace {

// Hands SVG text straight to SvgNaturalSize and compares the answer with a whole-pixel size or
// with none. One test body runs over a table of named documents, with no file or device involved.
// Both sides must be readable in the root's opening tag: a bad width gives no size at all, even
// beside a good height.
struct SizeCase {
    std::string name;
    std::string document;
    std::optional<PixelSize> size;
};

class SvgNaturalSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Fractions round up, so 30.5 by 11.2 gives 31 by 12, while 30.0 stays 30. An attribute's whole
// name must match, so stroke-width is passed over. In UnclosedQuote the width's value runs on to
// the next quote and reads `30 height=`, which is no number. TagCutShort has two good values but
// no closing bracket. The names become test names, so they must be unique and hold no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(
    Documents, SvgNaturalSizeTest,
    ::testing::Values(
        SizeCase{"Plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="16" viewBox="0 0 32 16">)",
                 PixelSize{32, 16}},
        SizeCase{"AfterDeclaration", R"(<?xml version="1.0"?><svg width="30" height="12"><rect/></svg>)",
                 PixelSize{30, 12}},
        SizeCase{"PixelsAndSingleQuotes", "<svg\nwidth = '30px'\theight='12px'>", PixelSize{30, 12}},
        SizeCase{"OtherAttributesEndingInWidth", R"(<svg stroke-width="3" data-height="9" width="30" height="12">)",
                 PixelSize{30, 12}},
        SizeCase{"OnlyTheRootCounts", R"(<svg viewBox="0 0 30 12"><rect width="30" height="12"/></svg>)",
                 std::nullopt},
        SizeCase{"NotTheSvgElement", R"(<svgx width="30" height="12">)", std::nullopt},
        SizeCase{"OtherUnit", R"(<svg width="30mm" height="12">)", std::nullopt},
        SizeCase{"Percent", R"(<svg width="100%" height="100%">)", std::nullopt},
        SizeCase{"FractionsRoundUp", R"(<svg width="30.5" height="11.2px">)", PixelSize{31, 12}},
        SizeCase{"WholeWithPoint", R"(<svg width="30.0" height="12">)", PixelSize{30, 12}},
        SizeCase{"Exponent", R"(<svg width="3e1" height="12">)", std::nullopt},
        SizeCase{"TwoPoints", R"(<svg width="3.0.1" height="12">)", std::nullopt},
        SizeCase{"PointAlone", R"(<svg width="." height="12">)", std::nullopt},
        SizeCase{"NotANumber", R"(<svg width="nan" height="12">)", std::nullopt},
        SizeCase{"Zero", R"(<svg width="0" height="12">)", std::nullopt},
        SizeCase{"Negative", R"(<svg width="-30" height="12">)", std::nullopt},
        SizeCase{"Huge", R"(<svg width="99999999999" height="12">)", std::nullopt},
        SizeCase{"UnquotedValue", R"(<svg width=30 height=12>)", std::nullopt},
        SizeCase{"UnclosedQuote", R"(<svg width="30 height="12>)", std::nullopt},
        SizeCase{"TagCutShort", R"(<svg width="30" height="12")", std::nullopt},
        SizeCase{"Empty", "", std::nullopt}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_P(SvgNaturalSizeTest, ReadsPixelSizesOfTheRootOnly) {
    // Compares optionals, so two empty ones are equal and the refused documents need no test of
    // their own.
    EXPECT_EQ(SvgNaturalSize(GetParam().document), GetParam().size);
}

}  // namespace
}  // namespace rt::testing
