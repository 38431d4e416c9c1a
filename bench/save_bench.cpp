// One save of a late-game record (twelve occupied slots, thirty purchase
// counters, a long gold balance) into a real settings store: the JSON text
// and the store's in-memory write, both on the calling thread. The yard saves
// every frame while it is shown, so the figure is read against a 60 fps frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "data/user_record.hpp"
#include "platform/system/settings_store.hpp"
#include "support/temp_folder.hpp"

namespace {

constexpr int kNow = 1'700'000'000;

void FillLateGameRecord(data::UserRecord& record) {
    for (auto& [pos, carId] : record.carPortDic) carId = 20 + pos;
    for (int carId = 1; carId <= 30; ++carId) record.CarBuyInfoOf(carId) = {carId, 40 + carId, carId % 4};
    data::UserData& user = record.userData;
    user.gold = *Quorvane::BigAmount::Parse("123456789012345678901234567890123456789012345678901234567890");
    user.diamond = 12345;
    user.gas = 4;
    user.gasEndTime = kNow + 300;
    user.gasAddTime = 217.25f;
    user.curLvId = 48;
    user.carLv = 31;
}

void BM_SaveFullRecord(benchmark::State& state) {
    const rt::testing::TempFolder folder{"save-bench"};
    rt::SettingsStore store(rt::SettingsStore::DefaultFile(folder.Path()));
    data::UserRecord record;
    (void)record.StartUp(store, Quorvane::TimeSpan{kNow});
    FillLateGameRecord(record);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) record.Save(false, kNow);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double secondsPerSave = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["pct_of_60fps_frame"] = secondsPerSave * 60 * 100;
    state.counters["json_bytes"] = static_cast<double>(record.UploadJson().size());
}
BENCHMARK(BM_SaveFullRecord)->UseRealTime();

}  // namespace
