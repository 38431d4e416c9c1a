// Gas for diamonds: the bundle's plus and minus, a bundle the player cannot
// pay, and an exchange that fills the tank stopping the refill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "idle_income_fixture.hpp"
#include "platform/ui/text.hpp"

namespace {

using yard_test::IdleIncomeTest;
using yard_test::Yard;

// The packed base table: 10 diamonds a unit of 1 gas, a tank of 5.
constexpr int kUnitDiamonds = 10;

// Opens the exchange from the yard's top bar with chosen balances, so each test starts from a
// fresh panel with a bundle of one unit.
class GasExchangePanelTest : public IdleIncomeTest {
protected:
    // The balances go into the record before the yard opens, as the yard works from that record.
    // The return type has to stay void, since ASSERT_TRUE leaves the function with a bare return.
    void OpenExchange(int diamonds, int gas) {
        data::UserData record = Yard({3});
        record.diamond = diamonds;
        record.gas = gas;
        OpenAfter(record, 0);
        Tap(PointOf("TopBar/Gas/Add"));
        ASSERT_TRUE(Shown(Exchange()));
    }
    // Joins both labels, price first, so one comparison catches a price and an amount that drift
    // apart: three units read "30 for 3".
    std::string Bundle() { return Exchange().diamondText->GetText() + " for " + Exchange().gasText->GetText(); }
};

TEST_F(GasExchangePanelTest, PlusAndMinusChangeTheBundleByOneUnitAndNeverBelowOne) {
    OpenExchange(50, 1);
    EXPECT_EQ(Bundle(), "10 for 1");
    Press(Exchange(), "root/Plus");
    Press(Exchange(), "root/Plus");
    EXPECT_EQ(Bundle(), "30 for 3");
    Press(Exchange(), "root/Minus");
    EXPECT_EQ(Bundle(), "20 for 2");
    Press(Exchange(), "root/Minus");
    Press(Exchange(), "root/Minus");
    EXPECT_EQ(Bundle(), "10 for 1") << "minus at one unit stays at one unit";
    // The count is checked besides the text, since a label held at one could hide a count that
    // went on to zero.
    EXPECT_EQ(Exchange().exchangeCount, 1);
}

TEST_F(GasExchangePanelTest, ABundleThePlayerCannotPayIsRedAndCannotBeExchanged) {
    // 25 diamonds pay for two units (20) but not for three (30), so the second plus crosses the
    // limit and one minus comes back under it.
    OpenExchange(25, 1);
    Press(Exchange(), "root/Plus");
    EXPECT_TRUE(Usable(Exchange(), "root/Exchange"));
    Press(Exchange(), "root/Plus");
    EXPECT_EQ(Bundle(), "30 for 3");
    EXPECT_FALSE(Usable(Exchange(), "root/Exchange"));
    // White has full green and red has little, so the green channel tells them apart without
    // fixing the exact shade.
    EXPECT_EQ(Exchange().diamondText->GetColor().g < 0.5f, true) << "red";
    const std::string before = Balances();
    // Called directly because the button no longer takes a tap: the handler must refuse by itself,
    // spend nothing and leave the panel open.
    Exchange().BtnOnClickExchange();
    EXPECT_EQ(Balances(), before);
    EXPECT_TRUE(Shown(Exchange()));
    Press(Exchange(), "root/Minus");
    EXPECT_TRUE(Usable(Exchange(), "root/Exchange")) << "white again";
    EXPECT_EQ(Exchange().diamondText->GetColor(), rt::Color::White());
}

TEST_F(GasExchangePanelTest, AnExchangeSpendsTheBundleAndStopsTheRefillOnceTheTankIsFull) {
    struct Case {
        const char* story;
        int gasBefore;
        int units;
        int gasAfter;
        bool refilling;
    };
    // The tank holds 5. 1 + 1 = 2 leaves the refill running, 2 + 3 = 5 stops it, and 4 + 3 = 7
    // shows that bought gas may exceed the tank and is not cut down to 5.
    const Case cases[] = {
        {"one unit, the tank still short", 1, 1, 2, true},
        {"three units fill it", 2, 3, 5, false},
        {"past the tank's size", 4, 3, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        OpenExchange(50, c.gasBefore);
        // Gives the yard time to start the refill, so that a stopped timer afterwards is the work
        // of the exchange.
        world->RunFrames(2);
        ASSERT_GT(Record().userData.gasEndTime, 0) << "refilling";
        // Counts from 1 because the bundle opens at one unit: three units take two presses.
        for (int unit = 1; unit < c.units; ++unit) Press(Exchange(), "root/Plus");
        Press(Exchange(), "root/Exchange");
        EXPECT_FALSE(Shown(Exchange()));
        EXPECT_EQ(Record().userData.gas, c.gasAfter);
        EXPECT_EQ(Record().userData.diamond, 50 - c.units * kUnitDiamonds);
        EXPECT_EQ(Stored().gas, c.gasAfter) << "saved at once";
        EXPECT_EQ(Record().userData.gasEndTime > 0, c.refilling);
        if (!c.refilling) {
            EXPECT_EQ(Record().userData.gasAddTime, 0);
        }
        EXPECT_EQ(DesignEvents(), std::vector<std::string>{"ExChange:" + std::to_string(c.units)});
        const std::vector<rt::ResourceEvent> events = ResourceEvents();
        ASSERT_EQ(events.size(), 2u);
        // The diamonds spent are logged before the gas gained, and both events carry the whole
        // bundle, such as 30 diamonds and 3 gas, rather than one event for each unit.
        EXPECT_EQ(events[0], (rt::ResourceEvent{rt::ResourceFlow::Sink, "Diamond",
                                                static_cast<float>(c.units * kUnitDiamonds), "ExchangeGas",
                                                "ExchangeGas"}));
        EXPECT_EQ(events[1], (rt::ResourceEvent{rt::ResourceFlow::Source, "Gas", static_cast<float>(c.units),
                                                "ExchangeGas", "ExchangeGas"}));
    }
}

TEST_F(GasExchangePanelTest, ADoubleTapExchangesOnce) {
    OpenExchange(50, 1);
    Press(Exchange(), "root/Exchange");
    // The first press has already hidden the panel, so the second is made by direct call. If it
    // went through, 30 diamonds and 3 gas would be left instead of 40 and 2.
    Exchange().BtnOnClickExchange();
    EXPECT_EQ(Record().userData.diamond, 50 - kUnitDiamonds);
    EXPECT_EQ(Record().userData.gas, 2);
}

TEST_F(GasExchangePanelTest, CloseChangesNothing) {
    OpenExchange(50, 1);
    const std::string before = Balances();
    Press(Exchange(), "root/Close");
    EXPECT_FALSE(Shown(Exchange()));
    EXPECT_EQ(Balances(), before);
}

// With an empty tank the start button leads to the exchange and a toast, and the yard's main panel
// stays up because no race begins.
TEST_F(GasExchangePanelTest, StartingARaceWithoutGasOpensTheExchange) {
    data::UserData record = Yard({3});
    record.gas = 0;
    OpenAfter(record, 0);
    Tap(PointOf("Platform/Start"));
    EXPECT_TRUE(Shown(Exchange()));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Out of gas! Wait for a refill or swap diamonds for gas."});
    EXPECT_TRUE(panel->GetObject().ActiveSelf()) << "no race";
}

}  // namespace
