// The reward notice: the icon and the amount's form follow the type, and
// each notice goes away by itself, also over a frozen race.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/text.hpp"
#include "screens/get_coin_panel.hpp"
#include "support/fail_on_logged_errors.hpp"
#include "support/ui_scene.hpp"

namespace {

// Shows reward notices in a small UI scene and reads the results off the notice objects
// themselves. Every Show call adds a child under the panel, so Notices() lists the live notices
// with the newest last, and Shown and Count look up named children inside one of them. Time passes
// only when a test runs frames, so notices from successive Show calls stay alive side by side.
class GetCoinPanelTest : public ::testing::Test {
protected:
    rt::testing::FailOnLoggedErrors noErrors;
    rt::testing::UiScene scene;
    GetCoinPanel& panel = BuildGetCoinPanel(scene.world);

    std::vector<rt::Object*> Notices() const { return panel.GetObject().Children(); }
    static bool Shown(const rt::Object& notice, const char* child) { return notice.Find(child)->ActiveSelf(); }
    static std::string Count(const rt::Object& notice) {
        return notice.Find("Count")->GetComponent<rt::Text>()->GetText();
    }
};

TEST_F(GetCoinPanelTest, GoldIsShortenedAndDiamondsArePlain) {
    struct Case {
        int type;
        Quorvane::BigAmount count;
        const char* text;
        bool gold;
    };
    for (const Case& c : {Case{GetCoinPanel::kGold, 1234, "+1.23K", true}, Case{GetCoinPanel::kDiamond, 50, "+50", false},
                          Case{GetCoinPanel::kDiamond, 1234, "+1234", false}}) {
        panel.Show(c.count, c.type);
        // No frame runs between the cases, so earlier notices are still children here; the one
        // just shown is the last.
        const rt::Object& notice = *Notices().back();
        EXPECT_EQ(Count(notice), c.text);
        EXPECT_EQ(Shown(notice, "Gold"), c.gold) << c.text;
        EXPECT_EQ(Shown(notice, "Diamond"), !c.gold) << c.text;
    }
    EXPECT_EQ(Notices().size(), 3u) << "notices overlap";
    noErrors.Check();
}

TEST_F(GetCoinPanelTest, ANoticeGoesAfterASecondAndAHalfEvenWithTheGameFrozen) {
    scene.world.Time().SetTimeScale(0);
    panel.Show(10, GetCoinPanel::kGold);
    // Checked at 1.0 s and again after about 1.67 s, on either side of the 1.5 s life.
    scene.world.RunFrames(60);  // one second
    EXPECT_EQ(Notices().size(), 1u);
    scene.world.RunFrames(40);
    EXPECT_TRUE(Notices().empty());
    noErrors.Check();
}

}  // namespace
