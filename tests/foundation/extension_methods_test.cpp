/*
 * Checks small helpers on vectors, rays and colours, then random picks from containers. The pick
 * tests share a fixture that seeds the shared generator and counts predicate calls, so they can
 * tell a retried draw from one that was never made. A pick draws until its predicate accepts or
 * its trials run out; the distinct variant instead falls back to an element that is already
 * selected.
 */
#include "foundation/extension_methods.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace Quorvane {
namespace {

TEST(ExtensionMethods, XyDropsZ) { EXPECT_EQ(ExtensionMethods::xy({1, 2, 3}), rt::Vec2(1, 2)); }

// The last two cases give −270 and 225, where the short way round would be 90 and −135; the result
// is not folded into ±180.
TEST(ExtensionMethods, AngleToIsTheDifferenceOfHeadingsUnwrapped) {
    const struct {
        rt::Vec2 a, b;
        float degrees;
    } cases[] = {
        {{1, 0}, {0, 1}, 90},
        {{0, 1}, {1, 0}, -90},
        {{0, -1}, {1, 0}, -270},
        {{0.7071f, -0.7071f}, {-1, 0}, 225},
    };
    for (const auto& c : cases) EXPECT_NEAR(ExtensionMethods::AngleTo(c.a, c.b), c.degrees, 1e-3f);
}

TEST(ExtensionMethods, NearestPointOnLineProjectsOntoTheRaysDirection) {
    // The direction has length 2, yet the answer is x = 3; projecting without normalising would
    // give 6 × 2 = 12.
    EXPECT_EQ(ExtensionMethods::NearestPointOnLine({3, 4, 0}, Ray{{0, 0, 0}, {2, 0, 0}}), rt::Vec3(3, 0, 0));
    // Behind the origin still counts: it is the line, not the half-line.
    EXPECT_EQ(ExtensionMethods::NearestPointOnLine({-2, 7, 5}, Ray{{1, 1, 1}, {0, 0, 4}}), rt::Vec3(1, 1, 5));
    // The offset along the direction is −3 − 1 = −4, four units behind the origin. Clamping it at
    // zero would return (1, 1, 1).
    EXPECT_EQ(ExtensionMethods::NearestPointOnLine({0, 0, -3}, Ray{{1, 1, 1}, {0, 0, 1}}), rt::Vec3(1, 1, -3));
}

TEST(ExtensionMethods, ChangeAlphaKeepsTheColour) {
    EXPECT_EQ(ExtensionMethods::ChangeAlpha({0.1f, 0.2f, 0.3f, 1}, 0.25f), rt::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

class GetRandomTest : public ::testing::Test {
protected:
    void SetUp() override { rt::Random::Shared().Seed(99); }

    const std::vector<std::string> names_ = {"a", "b", "c", "d"};
    int predicateCalls_ = 0;
    bool AcceptNothing(const std::string&) {
        ++predicateCalls_;
        return false;
    }
};

// With four equally likely names, the chance that 200 draws miss a given one is 0.75^200, about
// 1e-25.
TEST_F(GetRandomTest, DrawsEveryElementIncludingTheLast) {
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(ExtensionMethods::GetRandom(names_));
    EXPECT_EQ(drawn, std::set<std::string>(names_.begin(), names_.end()));
}

TEST_F(GetRandomTest, AnUnacceptedDrawIsRetriedUntilTheTrialsRunOut) {
    const auto picked = ExtensionMethods::GetRandom(names_, [this](const std::string& s) { return AcceptNothing(s); }, 7);
    EXPECT_EQ(picked, "");
    EXPECT_EQ(predicateCalls_, 7);
}

TEST_F(GetRandomTest, ReturnsTheFirstAcceptedDraw) {
    const auto picked = ExtensionMethods::GetRandom(names_, [](const std::string& s) { return s == "c"; }, 100);
    EXPECT_EQ(picked, "c");
}

// This predicate would accept whatever it is shown and still counts the call, so a count of zero
// proves it was not consulted.
TEST_F(GetRandomTest, NoTrialsOrNoElementsGiveTheDefaultWithoutAsking) {
    const auto accept = [this](const std::string& s) { return !AcceptNothing(s); };
    EXPECT_EQ(ExtensionMethods::GetRandom(names_, accept, 0), "");
    EXPECT_EQ(ExtensionMethods::GetRandom(std::vector<std::string>{}, accept, 10), "");
    EXPECT_EQ(predicateCalls_, 0);
}

TEST_F(GetRandomTest, ThePointerDefaultIsNull) {
    int car = 0;
    const std::vector<int*> cars = {&car};
    EXPECT_EQ(ExtensionMethods::GetRandom(cars), &car);
    EXPECT_EQ(ExtensionMethods::GetRandom(cars, [](int*) { return false; }, 3), nullptr);
    EXPECT_EQ(ExtensionMethods::GetRandom(std::vector<int*>{}), nullptr);
}

// Two of three levels are selected, so 50 trials all fail with probability (2/3)^50, about 2e-9.
TEST_F(GetRandomTest, DistinctAvoidsTheSelectedElements) {
    const std::array<int, 3> levels = {1, 2, 3};
    const std::vector<int> selected = {1, 2};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ExtensionMethods::GetRandomDistinct(levels, selected, 50), 3);
}

// Zero is not among the levels, so finding the pick in the list rules out the default value.
TEST_F(GetRandomTest, DistinctGivesASelectedElementWhenEveryDrawHitsOne) {
    const std::vector<int> levels = {4, 5, 6};
    const int picked = ExtensionMethods::GetRandomDistinct(levels, levels, 5);
    EXPECT_NE(std::ranges::find(levels, picked), levels.end()) << picked;
}

TEST_F(GetRandomTest, DistinctWithNothingToDrawOrNoTrialsGivesTheDefault) {
    const std::vector<int> levels = {4, 5, 6};
    EXPECT_EQ(ExtensionMethods::GetRandomDistinct(std::vector<int>{}, levels, 5), 0);
    EXPECT_EQ(ExtensionMethods::GetRandomDistinct(levels, std::vector<int>{}, 0), 0);
    EXPECT_EQ(ExtensionMethods::GetRandomDistinct(levels, std::vector<int>{}, -2), 0);
}

}  // namespace
}  // namespace Quorvane
