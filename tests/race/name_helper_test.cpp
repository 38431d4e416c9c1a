// The computer drivers' display names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/system/random.hpp"
#include "race/name_helper.hpp"

namespace {

// Names are drawn from NameHelper with a list of those already taken, and each result is judged in
// two ways: which list entry it came from, ignoring case, and which of four letter patterns it is
// shown in. The draws use the shared random generator, so tests that depend on particular draws
// seed it first.
enum class Shown { AsWritten, Upper, Lower, Alternating };

// The cast matters because the C character functions are undefined for negative char values.
bool IsUpper(char letter) { return std::isupper(static_cast<unsigned char>(letter)) != 0; }
bool IsLower(char letter) { return std::islower(static_cast<unsigned char>(letter)) != 0; }

std::string Lowered(std::string_view name) {
    std::string lowered(name);
    for (char& letter : lowered) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return lowered;
}

// The list entry a shown name was made from, or empty.
std::string_view EntryOf(const std::string& shown) {
    // Both sides are lowered, so "JACOB" finds "Jacob". The view returned is of the list's entry,
    // not of the argument, so callers may pass a temporary.
    const auto found = std::ranges::find_if(NameHelper::AllNames,
                                            [&](std::string_view name) { return Lowered(name) == Lowered(shown); });
    return found == NameHelper::AllNames.end() ? std::string_view{} : *found;
}

// Needs a name that is not empty. "Jacob" is AsWritten, "JACOB" Upper, "jacob" Lower and "jAcOb"
// Alternating, with even positions small and odd ones capital.
Shown ShownAs(const std::string& shown) {
    const auto rest = std::string_view(shown).substr(1);
    if (IsUpper(shown.front()) && std::ranges::all_of(rest, IsLower)) return Shown::AsWritten;
    if (std::ranges::all_of(shown, IsUpper)) return Shown::Upper;
    if (std::ranges::all_of(shown, IsLower)) return Shown::Lower;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the loop goes on.
        if (i % 2 == 0 ? !IsLower(shown[i]) : !IsUpper(shown[i])) ADD_FAILURE() << shown << " is in no known case";
    }
    return Shown::Alternating;
}

TEST(NameHelperTest, TheNamesAreDistinctAndCapitalised) {
    std::set<std::string> distinct;
    for (std::string_view name : NameHelper::AllNames) {
        // With a single letter the patterns could not be told apart: "A" would count as both
        // AsWritten and Upper.
        ASSERT_GE(name.size(), 2u);
        EXPECT_TRUE(IsUpper(name.front())) << name;
        EXPECT_TRUE(std::all_of(name.begin() + 1, name.end(), IsLower)) << name;
        // Lowered first, so two entries differing only in case would leave the set short.
        distinct.insert(Lowered(name));
    }
    EXPECT_EQ(distinct.size(), NameHelper::kNameCount);
}

TEST(NameHelperTest, ANameAlreadyGivenIsNotGivenAgain) {
    rt::Random::Shared().Seed(3);
    std::vector<std::string> given(NameHelper::AllNames.begin(), NameHelper::AllNames.begin() + 125);
    for (int draw = 0; draw < 300; ++draw) {
        const std::string name = NameHelper::GetNameExcept(given);
        const std::string_view entry = EntryOf(name);
        ASSERT_FALSE(entry.empty()) << name;
        // The entry is compared, not the name itself, since a taken "Jacob" shown as "JACOB" would
        // slip past.
        EXPECT_EQ(std::ranges::find(given, entry), given.end()) << name;
    }
}

// Two cars shown as "JACOB" and "jacob" would still read as one name.
TEST(NameHelperTest, ANameGivenInAnotherCaseIsNotGivenAgain) {
    // With the same seed the second call starts on the same name, so it must be refused for its
    // letters despite the different case.
    rt::Random::Shared().Seed(11);
    const std::string first = NameHelper::GetNameExcept({});
    std::string shouted = first;
    std::ranges::transform(shouted, shouted.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    rt::Random::Shared().Seed(11);  // the same first draw again
    const std::vector<std::string> given{shouted};
    EXPECT_NE(EntryOf(NameHelper::GetNameExcept(given)), EntryOf(first));
}

TEST(NameHelperTest, WhenEveryNameIsTakenOneIsStillGiven) {
    const std::vector<std::string> given(NameHelper::AllNames.begin(), NameHelper::AllNames.end());
    EXPECT_FALSE(EntryOf(NameHelper::GetNameExcept(given)).empty());
}

TEST(NameHelperTest, HalfTheNamesAreShownAsWrittenTheRestInOtherCases) {
    rt::Random::Shared().Seed(8);
    constexpr int kDraws = 10000;
    int counts[4] = {};
    for (int draw = 0; draw < kDraws; ++draw) ++counts[static_cast<int>(ShownAs(NameHelper::GetNameExcept({})))];
    // In the order of Shown, whose values index the counts. The tolerance of 0.015 allows 150
    // draws either way, so AsWritten may come up 4850 to 5150 times.
    const double shares[4] = {0.5, 0.2, 0.2, 0.1};
    for (int shown = 0; shown < 4; ++shown) {
        EXPECT_NEAR(static_cast<double>(counts[shown]) / kDraws, shares[shown], 0.015) << "case " << shown;
    }
}

}  // namespace
