// Counts and places as the table check's messages write them.
#include "data/number_words.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// Checks how numbers are written in messages, as a count and as a place, with one table of cases
// feeding both functions.
struct NumberCase {
    std::size_t number;
    std::string count;
    std::string place;
};

TEST(NumberWords, WordsUpToTwelveThenDigitsWithTheRightSuffix) {
    // The last digit picks the suffix, as in 21st, 22nd and 23rd, except that 111, 112 and 113 end
    // in 11 to 13 and take th.
    const NumberCase cases[] = {
        {1, "one", "first"},   {3, "three", "third"}, {12, "twelve", "twelfth"}, {13, "13", "13th"},
        {21, "21", "21st"},    {22, "22", "22nd"},    {23, "23", "23rd"},        {101, "101", "101st"},
        {111, "111", "111th"}, {112, "112", "112th"}, {113, "113", "113th"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(CountInWords(c.number), c.count) << c.number;
        EXPECT_EQ(PlaceInWords(c.number), c.place) << c.number;
    }
}

}  // namespace
