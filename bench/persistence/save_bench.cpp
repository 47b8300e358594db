// What a save of the player record costs: one changed field (coins after a train
// arrival) and a full rewrite, with each journal mode the connection offers.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/application.h"
#include "game/core/game_settings.h"
#include "game/persistence/user_table.h"

namespace {

// Gives each benchmark run a player table on a new database in its own temp directory. The
// benchmarks take the current record from it once, outside the timed loop, so opening and creating
// the database is not measured.
struct SaveFixture {
    std::filesystem::path dir;
    std::shared_ptr<game::SQLiteDB2> db;
    std::unique_ptr<game::UserTable> table;

    explicit SaveFixture(game::JournalMode mode, const char* name) {
        dir = std::filesystem::temp_directory_path() / (std::string("boroughs_bench_") + name);
        // Both journal modes of a benchmark use the same directory name, so leftovers are wiped
        // before the database opens.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        game::GameSettings::Override(game::GameSettings{});
        db = std::make_shared<game::SQLiteDB2>();
        db->Open((dir / "user.db").string(), true, mode);
        table = std::make_unique<game::UserTable>(db);
    }
    ~SaveFixture() {
        // The table goes before its database closes, and the files are deleted only after that.
        table.reset();
        db->Close();
        std::filesystem::remove_all(dir);
    }
};

// Argument 0 selects Wal, any other value Delete.
game::JournalMode ModeOf(const benchmark::State& state) {
    return state.range(0) == 0 ? game::JournalMode::Wal : game::JournalMode::Delete;
}

void BM_SaveChangedCoins(benchmark::State& state) {
    SaveFixture f(ModeOf(state), "changed");
    game::UserRecord* user = f.table->Current();
    for (auto _ : state) {
        // One more coin each pass keeps the record different from what was last saved.
        user->coinsCount += game::Coins(1);
        user->Save();
    }
    state.SetLabel(state.range(0) == 0 ? "WAL+NORMAL" : "DELETE+FULL");
}

void BM_SaveAllPlayerFields(benchmark::State& state) {
    SaveFixture f(ModeOf(state), "all");
    game::UserRecord* user = f.table->Current();
    for (auto _ : state) {
        user->coinsCount += game::Coins(1);
        user->SaveAll();
    }
    state.SetLabel(state.range(0) == 0 ? "WAL+NORMAL" : "DELETE+FULL");
}

// Registered without an argument, so the mode is fixed here instead of read through ModeOf.
void BM_SaveUnchanged(benchmark::State& state) {
    SaveFixture f(game::JournalMode::Wal, "unchanged");
    game::UserRecord* user = f.table->Current();
    for (auto _ : state) user->Save();
}

}  // namespace

// Wall time is used because waiting for the disk does not count as CPU time.
BENCHMARK(BM_SaveChangedCoins)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveAllPlayerFields)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
