#pragma once
// The yard with its screens of cars as the game builds them (the car shop,
// the new-car screen and its rating request, the gold-for-video offer, the
// reward notices), videos from an ad service the test steers, and store
// pages that are only written down.

#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "screens/get_coin_panel.hpp"
#include "services/ad_manager.hpp"
#include "services/store_page.hpp"
#include "support/fake_ad_service.hpp"
#include "support/fake_store_page_service.hpp"
#include "support/sounds_heard.hpp"
#include "yard/car_shop_item.hpp"
#include "yard/car_shop_panel.hpp"
#include "yard/like_panel.hpp"
#include "yard/new_car_panel.hpp"
#include "yard/no_more_gold_panel.hpp"
#include "yard_fixture.hpp"

namespace yard_test {

class CarScreensTest : public YardTest {
protected:
    CarScreensTest() {
        AdManager::SetService(&ads);
        StorePage::SetService(&storePages);
    }
    ~CarScreensTest() override {
        world.reset();  // before the services it uses
        AdManager::SetService(nullptr);
        StorePage::SetService(nullptr);
    }

    void BeforeYard(rt::World& scene) override { scene.CreateObject("AdManager").AddComponent<AdManager>(); }
    void AfterYard(rt::World& scene) override {
        rt::Object& root = scene.CreateObject("Root");
        carShop = BuildCarShopPanel(scene, &root);
        newCar = BuildNewCarPanel(scene, &root);
        like = BuildLikePanel(scene, &root);
        noMoreGold = BuildNoMoreGoldPanel(scene, &root);
        ASSERT_TRUE(carShop && newCar && like && noMoreGold);
        carShop->mainPanel = panel;
        newCar->mainPanel = panel;
        newCar->likePanel = like;
        panel->carShopPanel = carShop;
        panel->newCarPanel = newCar;
        panel->noMoreGoldPanel = noMoreGold;
        BuildGetCoinPanel(scene);
    }

    static bool Shown(const rt::Behaviour* screen) { return screen->GetObject().ActiveSelf(); }
    static bool Shown(const rt::Object* part) { return part && part->ActiveInHierarchy(); }
    static bool Shown(const rt::Button* button) { return button && Shown(&button->GetObject()); }

    void VideoReady() {
        ads.RaiseVideoAvailability(true);
        world->RunFrames(1);
    }
    /// The video asked for plays to its end, or is closed before it.
    void FinishVideo(bool complete) {
        if (complete) ads.RaiseVideoRewarded();
        ads.RaiseVideoClosed();
        // A close without a reward waits a second for a late one.
        world->RunFrames(complete ? 2 : 70);
    }
    int VideosAskedFor() const { return ads.Count("ShowRewardedVideo"); }

    void OpenShop() {
        Tap(PointOf("BottomBar/CarShop"));
        world->RunFrames(20);  // the panel's pop-in
    }
    CarShopItem& Row(int carId) {
        rt::Object* row = carShop->scrollRect->Content()->GetObject().Find("Car" + std::to_string(carId));
        EXPECT_NE(row, nullptr) << "no row for car " << carId;
        return *row->GetComponent<CarShopItem>();
    }
    void Press(const rt::Button* button) {
        ASSERT_TRUE(Shown(button));
        Tap(CentreOf(button->GetObject()));
    }
    /// Two taps in a row, as fast as a finger goes.
    void DoubleTap(const rt::Button* button) {
        ASSERT_TRUE(Shown(button));
        const rt::Vec2 at = CentreOf(button->GetObject());
        Tap(at);
        Tap(at);
    }
    rt::Button* ButtonAt(rt::Behaviour& screen, const char* path) {
        rt::Object* object = screen.GetObject().Find(path);
        return object ? object->GetComponent<rt::Button>() : nullptr;
    }

    /// The record as it is stored in the settings store now.
    data::UserData Stored() {
        return *data::UserDataFromJson(sandbox_.Store().GetString(DataManager::USER_DATA_KEY), nullptr);
    }
    int CarsOnBoard(const std::vector<data::UserData::CarPort>& board) {
        int cars = 0;
        for (const auto& slot : board) cars += slot.carId != 0 ? 1 : 0;
        return cars;
    }
    int CarsParked(int carId) {
        int cars = 0;
        for (const auto& [pos, car] : Record().carPortDic) cars += car == carId ? 1 : 0;
        return cars;
    }
    /// The "+N" reward notices on screen.
    std::vector<std::string> Notices() {
        std::vector<std::string> shown;
        for (rt::Object* notice : GetCoinPanel::Instance()->GetObject().Children()) {
            if (notice->IsBeingDestroyed()) continue;
            if (auto* count = notice->Find("Count")->GetComponent<rt::Text>()) shown.push_back(count->GetText());
        }
        return shown;
    }
    rt::testing::SoundsHeard& Heard() { return rt::testing::SoundsHeard::Of(*world); }

    rt::testing::FakeAdService ads;
    rt::testing::FakeStorePageService storePages;
    CarShopPanel* carShop = nullptr;
    NewCarPanel* newCar = nullptr;
    LikePanel* like = nullptr;
    NoMoreGoldPanel* noMoreGold = nullptr;
};

}  // namespace yard_test
