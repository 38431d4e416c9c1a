// The car shop through the real program: the yard's Cars button, a car
// bought for gold and one for diamonds, both saved in the record.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/user_data.hpp"
#include "platform/system/settings_store.hpp"
#include "support/game_run_fixture.hpp"
#include "support/yard_records.hpp"

namespace {

class CarShopRunTest : public game_run::GameRunTest {};

TEST_F(CarShopRunTest, ACarForGoldAndOneForDiamondsAreParkedAndSaved) {
    {
        const data::UserData record = yard_test::Yard({6, 1});
        rt::SettingsStore store(rt::SettingsStore::DefaultFile(DataDir()));
        store.SetString("USER_DATA_KEY", data::ToJson(record));
    }
    const std::string rows = "CarShopPanel/root/List/Viewport/Content/";
    const std::filesystem::path script = DataDir() / "car_shop.jsonl";
    std::ofstream(script) << R"({"frame": 300, "tap": "MainPanel/BottomBar/CarShop"})" "\n"
                          << R"({"frame": 330, "tap": ")" << rows << R"(Car1/Gold"})" "\n"
                          << R"({"frame": 340, "tap": ")" << rows << R"(Car3/Diamond"})" "\n";
    ASSERT_EQ(Tallomir({"--frames", "345", "--input", script.string()}).exitCode, 0);

    const rt::SettingsStore saved(rt::SettingsStore::DefaultFile(DataDir()));
    const std::optional<data::UserData> record = data::UserDataFromJson(saved.GetString("USER_DATA_KEY"), nullptr);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->diamond, 50 - 30) << "car 3's diamond price";
    std::vector<int> cars;
    for (const data::UserData::CarPort& slot : record->carPortList) {
        if (slot.carId != 0) cars.push_back(slot.carId);
    }
    std::ranges::sort(cars);
    EXPECT_EQ(cars, (std::vector<int>{1, 1, 3, 6}));
    // Showing a price lists the car's counters at zero; only the two purchases count.
    std::vector<data::UserData::CarBuyInfo> bought;
    for (const data::UserData::CarBuyInfo& info : record->carBuyInfoList) {
        if (info.goldCount != 0 || info.diamondCount != 0) bought.push_back(info);
    }
    EXPECT_EQ(bought, (std::vector<data::UserData::CarBuyInfo>{{1, 1, 0}, {3, 0, 1}}));
}

}  // namespace
