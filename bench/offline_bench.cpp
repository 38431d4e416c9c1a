// The gold a yard of twelve late-game cars earned while the game was closed:
// the income rate of the twelve slots and its product with the seconds away,
// as the yard works it out on the player's return. One hour and one year away
// cost the same; the cap on paid seconds is lifted here, so the year is
// really a year's seconds.
#include <benchmark/benchmark.h>

#include <limits>
#include <optional>

#include "app/yard_scene.hpp"
#include "data/data_manager.hpp"
#include "data/offline_earnings.hpp"
#include "data/user_data.hpp"
#include "platform/core/world.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/silenced_log.hpp"
#include "support/yard_records.hpp"

namespace {

constexpr int kHour = 3600;
constexpr int kYear = 365 * 86400;

class LateYard {
public:
    LateYard() {
        sandbox_.Store().SetString(DataManager::USER_DATA_KEY,
                                   data::ToJson(yard_test::Yard({25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36})));
        world.emplace();
        BuildYard(*world);
        data = DataManager::Instance();
        world->RunUntil([this] { return data->init(); }, 600);
    }

    rt::testing::ScopedSandbox sandbox_{"offline-bench"};
    rt::testing::SilencedLog silenced_;
    std::optional<rt::World> world;  // after the sandbox: it closes before the store it writes to
    DataManager* data = nullptr;
};

void BM_OfflineEarningsOfTwelveSlots(benchmark::State& state) {
    LateYard yard;
    data::Base uncapped = yard.data->baseConfig();
    uncapped.offlineTimeMax = std::numeric_limits<int>::max();
    const int secondsAway = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(data::OfflineGold(uncapped, yard.data->GetHangUpRate(), secondsAway));
    }
    state.SetLabel(secondsAway == kHour ? "an hour away" : "a year away");
}
BENCHMARK(BM_OfflineEarningsOfTwelveSlots)->Arg(kHour)->Arg(kYear);

}  // namespace
