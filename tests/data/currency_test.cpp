// The ruby balance on screen: what it shows against the profile store's real
// balance, and which of the two each operation changes.
#include "data/currency.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "data/base_user_data_manager.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/ui/text.hpp"
#include "platform/core/world.hpp"
#include "support/captured_errors.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

// A screen with the ruby display over a profile store holding 250 rubies, after its first frame.
class CurrencyTest : public ::testing::Test {
protected:
    CurrencyTest() {
        store.SetString(BaseUserDataManager::CurrencyKey, "250");  // before the profile store reads it
        profile = &world.CreateObject("profile").AddComponent<BaseUserDataManager>();
        display = &world.CreateObject("currency").AddComponent<Currency>();
        // The label and the listener are attached before the first frame, because the display
        // shows its starting balance during that frame.
        display->valueText = &label;
        display->OnCurrencyUpdate.AddUnowned([this] { ++updates; });
        world.RunFrames(1);
    }
    // Members are built in this order and destroyed in reverse: the store reference needs the
    // sandbox, and the world with its components goes away while the store still exists.
    rt::testing::ScopedSandbox sandbox{"currency"};
    rt::SettingsStore& store = sandbox.Store();
    rt::World world;
    rt::Text& label = world.CreateObject("rubies").AddComponent<rt::Text>();
    BaseUserDataManager* profile = nullptr;
    Currency* display = nullptr;
    int updates = 0;
};

TEST_F(CurrencyTest, ItStartsShowingTheStoresBalance) {
    EXPECT_EQ(display->VisibleCurrency(), 250);
    EXPECT_EQ(label.GetText(), "250");
}

TEST_F(CurrencyTest, IncreasingTheShownBalanceLeavesTheRealOneUntilSynced) {
    // 250 + 40 = 290 appears on the label only. Syncing goes back to the profile's 250, so the 40
    // is lost unless the real balance was raised as well.
    display->IncreaseVisibleCurrency(40);
    EXPECT_EQ(label.GetText(), "290");
    EXPECT_EQ(profile->Currency(), 250);
    EXPECT_EQ(store.GetString(BaseUserDataManager::CurrencyKey), "250");
    // Covers the fixture's first frame too: neither showing the starting balance nor raising the
    // shown one raises the update event.
    EXPECT_EQ(updates, 0);
    display->Sync();
    EXPECT_EQ(label.GetText(), "250");
}

TEST_F(CurrencyTest, SetValuePermanentStoresTheBalanceAndShowsWhatWasStored) {
    struct Case {
        int value;
        const char* stored;
    };
    // A negative balance is stored as 0. The label is held against the stored text, so it has to
    // show 0 and not the -20 that was asked for.
    const std::vector<Case> cases = {{900, "900"}, {0, "0"}, {-20, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The counter runs on through all cases, so each one checks for exactly one more update
        // than before.
        const int updatesBefore = updates;
        display->SetValuePermanent(c.value);
        EXPECT_EQ(store.GetString(BaseUserDataManager::CurrencyKey), c.stored);
        EXPECT_EQ(label.GetText(), c.stored);
        EXPECT_EQ(updates, updatesBefore + 1);
    }
}

TEST_F(CurrencyTest, TheLabelShowsAPlainDecimalNumber) {
    struct Case {
        double shown;
        const char* text;
    };
    // Default stream formatting keeps six significant digits and would turn 1234567 into
    // 1.23457e+06; the label must show every digit, use no exponent and keep a real fraction such
    // as 12.5.
    const std::vector<Case> cases = {
        {0, "0"}, {7, "7"}, {1234567, "1234567"}, {12.5, "12.5"}, {1e20, "100000000000000000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        display->SetVisibleCurrency(c.shown);
        EXPECT_EQ(label.GetText(), c.text);
    }
}

TEST(CurrencyWithoutAProfileStoreTest, ItReportsTheMissingStoreAndShowsNothingNew) {
    rt::testing::CapturedErrors errors;
    rt::World world;
    rt::Text& label = world.CreateObject("rubies").AddComponent<rt::Text>();
    // A text that no balance could produce, so any write to the label would show.
    label.SetText("rubies");
    Currency& display = world.CreateObject("currency").AddComponent<Currency>();
    display.valueText = &label;
    int updates = 0;
    display.OnCurrencyUpdate.AddUnowned([&] { ++updates; });
    world.RunFrames(1);
    display.SetValuePermanent(900);
    EXPECT_EQ(label.GetText(), "rubies");
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(errors.Lines().size(), 2u) << "the start and the permanent set each find no store";
}

}  // namespace
