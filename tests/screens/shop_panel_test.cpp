// The diamond shop over a scripted store: what it shows (the first-pay block
// as the base table offers it, the store's prices or the table's, the packs'
// amounts and badges, a bought first-pay pack), and its loading popup, which
// closes whatever the purchase's outcome.
#include "screens/shop_panel.hpp"

#include <gtest/gtest.h>

#include "data/data_manager.hpp"
#include "foundation/popup_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "services/store.hpp"
#include "support/captured_log.hpp"
#include "support/fake_purchase_service.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/ui_scene.hpp"

namespace {

// Builds the shop in dependency order: the scripted service, the data tables, the store and popup
// manager, then the panel. The store is left unanswered, so each test picks the moment it becomes
// initialised.
class ShopPanelTest : public ::testing::Test {
protected:
    ShopPanelTest() {
        Store::SetService(&service);
        data = &scene.world.CreateObject("DataManager").AddComponent<DataManager>();
        store = &scene.world.CreateObject("SYSTEM_OBJECT Store").AddComponent<Store>();
        popups = &scene.world.CreateObject("PopupManager", &scene.canvasObject)
                      .AddComponent<Quorvane::Popup::PopupManager>();
        // The tables must be loaded before the panel is built over them. The wait is bounded, so a
        // load that does not finish fails here instead of hanging.
        EXPECT_TRUE(scene.world.RunUntil([this] { return data->init(); }, 600));
        panel = BuildShopPanel(scene.world, &scene.canvasObject);
    }
    // Runs before any member is destroyed, so the static service pointer is cleared while the fake
    // still exists.
    ~ShopPanelTest() override { Store::SetService(nullptr); }

    // Index 0 is the first-pay pack, and the ordinary packs follow it.
    std::string Price(std::size_t k) const { return panel->priceList[k]->GetText(); }

    rt::testing::ScopedSandbox sandbox{"shop"};
    // Declared before the scene and therefore destroyed after it, so the service outlives the
    // store component that talks to it.
    rt::testing::FakePurchaseService service;
    rt::testing::CapturedLog log;
    rt::testing::UiScene scene;
    DataManager* data = nullptr;
    Store* store = nullptr;
    Quorvane::Popup::PopupManager* popups = nullptr;
    ShopPanel* panel = nullptr;
};

TEST_F(ShopPanelTest, ShowsThePacksWithTheStoresPricesOrTheTablesWhenItGivesNone) {
    ASSERT_NE(panel, nullptr);
    panel->Show();
    EXPECT_EQ(Price(0), "$0.99") << "the table's price before the store started";
    EXPECT_EQ(Price(4), "$49.99");
    EXPECT_EQ(panel->diamondTextList[2]->GetText(), "720 Diamonds");
    EXPECT_FALSE(panel->offNodeList[0]->ActiveSelf()) << "the first pack has no discount";
    EXPECT_TRUE(panel->offNodeList[3]->ActiveSelf());
    EXPECT_EQ(panel->offNodeList[3]->Find("off")->GetComponent<rt::Text>()->GetText(), "+30%");

    // The store now supplies its own price. Showing the panel again makes it replace the table's
    // text.
    service.AnswerInitialized("€1.09");
    panel->Show();
    EXPECT_EQ(Price(2), "€1.09");
}

TEST_F(ShopPanelTest, TheFirstPayBlockShowsOnlyWhenTheBaseTableOffersIt) {
    // The root is 1040 high with the first-pay block and 840 without it, so the panel closes the
    // gap of 200 when the block is hidden.
    struct Case {
        int hasPayFirst;
        bool shown;
        float height;
    };
    for (const Case c : {Case{1, true, 1040}, Case{0, false, 840}}) {
        SCOPED_TRACE(c.hasPayFirst);
        // Edits the loaded table in place and shows the same panel again, so the second case also
        // proves that a visible block gets hidden.
        data->tables.baseConfig.hasPayFirst = c.hasPayFirst;
        panel->Show();
        EXPECT_EQ(panel->firstGo->ActiveSelf(), c.shown);
        EXPECT_FLOAT_EQ(panel->GetObject().Find("root")->GetComponent<rt::RectTransform>()->SizeDelta().y, c.height);
    }
}

TEST_F(ShopPanelTest, ABoughtFirstPayPackShowsAsBoughtAndCannotBeAskedForAgain) {
    service.AnswerInitialized();
    panel->Show();
    panel->BtnOnClickFirstBuy();
    // Completes the purchase from the service's side. No further Show follows, so the new text has
    // to come from the panel reacting to the purchase itself.
    service.DeliverPurchase("tallomir_first_pay", "t-1");
    EXPECT_EQ(Price(0), "Purchased") << "the open shop redraws";
    panel->BtnOnClickFirstBuy();
    // The count stays at one because the second press stops before it reaches the service.
    EXPECT_EQ(service.purchasesAsked.size(), 1u);
}

TEST_F(ShopPanelTest, TheLoadingPopupShowsWhileAPurchaseIsUnderWayAndClosesOnEveryOutcome) {
    service.AnswerInitialized();
    panel->Show();
    panel->BtnOnClickBuy(1);
    EXPECT_TRUE(popups->HasActivePopup());
    service.FailPurchase("tallomir_pay_item_1", rt::PurchaseFailureReason::UserCancelled);
    EXPECT_FALSE(popups->HasActivePopup());

    // Buys again on the same panel, which shows that a cancelled purchase leaves neither the popup
    // nor the store blocked.
    panel->BtnOnClickBuy(2);
    EXPECT_TRUE(popups->HasActivePopup());
    service.DeliverPurchase("tallomir_pay_item_2", "t-2");
    EXPECT_FALSE(popups->HasActivePopup());
}

TEST_F(ShopPanelTest, APurchaseThatCannotStartLeavesNoPopup) {
    panel->Show();
    // The popup must not stay open here: no purchase is asked for, so no outcome would arrive to
    // close it.
    panel->BtnOnClickBuy(3);  // the store never started
    EXPECT_FALSE(popups->HasActivePopup());
    EXPECT_TRUE(service.purchasesAsked.empty());
}

}  // namespace
