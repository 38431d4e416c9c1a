// The amount texts are redrawn every frame on the HUD, so their cost must not
// grow with the amount: the argument is the amount's decimal exponent. Below a
// million the formats take short exact branches; from /9 on, compare /9 with /170.

#include "foundation/big_amount.hpp"
#include "foundation/number_format.hpp"

#include <benchmark/benchmark.h>

namespace {

using Quorvane::BigAmount;

/// 10^exponent + 1, so every digit position up to the top one is in play.
BigAmount AmountWithDigits(const benchmark::State& state) {
    return BigAmount::Pow(10, static_cast<int>(state.range(0))) + 1;
}

void BM_Format6(benchmark::State& state) {
    const BigAmount amount = AmountWithDigits(state);
    for (auto _ : state) benchmark::DoNotOptimize(Quorvane::Format6(amount));
}
BENCHMARK(BM_Format6)->Arg(3)->Arg(6)->Arg(9)->Arg(30)->Arg(100)->Arg(170);

void BM_FormatDecimal(benchmark::State& state) {
    const BigAmount amount = AmountWithDigits(state);
    for (auto _ : state) benchmark::DoNotOptimize(Quorvane::FormatDecimal(amount));
}
BENCHMARK(BM_FormatDecimal)->Arg(3)->Arg(6)->Arg(9)->Arg(30)->Arg(100)->Arg(170);

}  // namespace
