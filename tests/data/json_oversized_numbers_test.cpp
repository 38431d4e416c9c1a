// Numbers no double holds become strings; nothing else in the text changes.
#include "data/json_oversized_numbers.hpp"

#include <gtest/gtest.h>

namespace data {
namespace {

TEST(QuoteOversizedNumbers, QuotesOnlyWholeNumberTokensADoubleCannotHold) {
    struct Case {
        const char* text;
        const char* quoted;
    };
    const Case cases[] = {
        {R"({"a": 1e400})", R"({"a": "1e400"})"},
        {R"({"a":[-1E+400,2.5e-400]})", R"({"a":["-1E+400","2.5e-400"]})"},
        {R"({"a": 1e308, "b": -12, "c": 0.5})", R"({"a": 1e308, "b": -12, "c": 0.5})"},
        {R"({"1e400": "1e400 \" 1e400", "b": true})", R"({"1e400": "1e400 \" 1e400", "b": true})"},
        {R"({"a": "\\", "b": 1e400})", R"({"a": "\\", "b": "1e400"})"},
        {R"({"a": 1e4001e400})", R"({"a": 1e4001e400})"},  // not one number: the parser refuses it
        {R"({"a": "1e400)", R"({"a": "1e400)"},             // an unclosed string runs to the end
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteOversizedNumbers(c.text), c.quoted) << c.text;
}

}  // namespace
}  // namespace data
