// How long the purse text takes: it is rebuilt on every change of the purse.
#include <benchmark/benchmark.h>

#include "engine/application.h"
#include "game/core/coin_converter.h"

namespace {

void Convert(benchmark::State& state, const game::Coins& amount) {
    engine::Application::SetDecimalSeparatorOverride('.');
    for (auto _ : state) {
        std::string text = game::CoinConverter::Convert(amount);
        benchmark::DoNotOptimize(text);
    }
}

void BM_ConvertSixDigits(benchmark::State& state) { Convert(state, game::Coins(654321)); }
BENCHMARK(BM_ConvertSixDigits);

void BM_ConvertSixtyDigits(benchmark::State& state) {
    Convert(state, game::Coins::Pow(10, 59) * game::Coins(7) + game::Coins(123456789));
}
BENCHMARK(BM_ConvertSixtyDigits);

// The device's number format, as the purse sees it when no separator is forced.
void BM_ConvertSixtyDigitsDeviceSeparator(benchmark::State& state) {
    engine::Application::SetDecimalSeparatorOverride(0);
    const game::Coins amount = game::Coins::Pow(10, 59) * game::Coins(7);
    for (auto _ : state) {
        std::string text = game::CoinConverter::Convert(amount);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ConvertSixtyDigitsDeviceSeparator);

}  // namespace

BENCHMARK_MAIN();
