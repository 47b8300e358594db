// A rail laid by a scripted finger in the shipped game: the drag between the tutorial
// pair of the first region pays the rail's price, saves its row in user.db, and the rail
// comes back with the same bend when the game starts again on the same data folder.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/coins.h"
#include "game/core/upgrade_cost_calculator.h"
#include "../support/scripted_run.h"

using nlohmann::json;

namespace {

// The tutorial pair of the shipped map: stations 0 and 3 of region 1.
constexpr int kFrom = 1;
constexpr int kTo = 4;

class RailPlay : public ::testing::Test {
protected:
    int Play(const std::string& name, const std::string& lines) { return run.Play(name, lines); }
    std::string Err() const { return run.Err(); }
    json Dump(const std::string& name) const { return run.Dump(name); }
    std::string DumpPath(const std::string& name) const { return run.DumpPath(name); }

    static game::Coins Purse(const json& dump) {
        const auto coins = game::Coins::Parse(dump["coins"].get<std::string>());
        if (!coins) throw std::runtime_error("the purse is not a number: " + dump["coins"].dump());
        return *coins;
    }
    static const json& Station(const json& dump, int id) {
        for (const json& s : dump["stations"])
            if (s["id"] == id) return s;
        throw std::runtime_error("no station " + std::to_string(id) + " in the dump");
    }
    static int OpenIndex(const json& dump, int region) {
        for (const json& r : dump["regions"])
            if (r["id"] == region) return r["openIndex"];
        return 0;
    }
    // What one rail between two stations of the dump costs: the dearer region's open
    // index and the straight distance.
    static game::Coins RailPrice(const json& dump, int a, int b) {
        const json& sa = Station(dump, a);
        const json& sb = Station(dump, b);
        const int regIndex = std::max(OpenIndex(dump, sa["region"]), OpenIndex(dump, sb["region"]));
        double d2 = 0;
        for (int i = 0; i < 3; ++i) {
            const double d = sa["position"][i].get<double>() - sb["position"][i].get<double>();
            d2 += d * d;
        }
        return game::UpgradeCostCalculator().GetRoadBuildCost(regIndex, static_cast<float>(std::sqrt(d2)));
    }

    // The rows of "UserConnections": per record id, its fields.
    std::map<int, std::map<std::string, std::string>> ConnectionRows() const {
        std::map<int, std::map<std::string, std::string>> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((dir + "/data/user.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open user.db";
            sqlite3_close(db);
            return rows;
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT id, field, value FROM UserConnections", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                rows[sqlite3_column_int(st, 0)][reinterpret_cast<const char*>(sqlite3_column_text(st, 1))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        } else {
            ADD_FAILURE() << sqlite3_errmsg(db);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }

    testsupport::ScriptedRun run{"rail-play"};
    const std::string& dir = run.dir;
};

TEST_F(RailPlay, ADraggedRailIsPaidSavedAndComesBackWithTheSameBend) {
    // Long enough for the start-up glide, so the finger lands where the stations are.
    ASSERT_EQ(Play("lay", "wait 300\ndump " + DumpPath("before") + "\ndrag " + std::to_string(kFrom) + " " +
                              std::to_string(kTo) + "\nwait 120\ndump " + DumpPath("after") + "\n"),
              0)
        << Err();
    const json before = Dump("before");
    const json after = Dump("after");
    ASSERT_EQ(before["scene"], 1);
    EXPECT_TRUE(before["rails"].empty());

    // One rail from the begin station, revealed, and paid at its price.
    ASSERT_EQ(after["rails"].size(), 1u) << after["rails"].dump();
    const json& rail = after["rails"][0];
    EXPECT_EQ(rail["first"], kFrom);
    EXPECT_EQ(rail["second"], kTo);
    EXPECT_TRUE(rail["built"]);
    const game::Coins price = RailPrice(before, kFrom, kTo);
    ASSERT_GT(price, game::Coins(0));
    EXPECT_EQ(Purse(before) - price, Purse(after))
        << "before " << before["coins"] << ", after " << after["coins"] << ", price " << price.ToString();
    EXPECT_TRUE(after["roadPrices"].empty()) << "the tag closed with the release";
    EXPECT_EQ(Station(after, kFrom)["connections"], json::array({kTo}));
    EXPECT_EQ(Station(after, kTo)["connections"], json::array({kFrom}));
    // Both stations at stage 1, one of them a Station: all stages over the Stations'.
    int total = 0, mains = 0;
    for (int id : {kFrom, kTo}) {
        const json& s = Station(after, id);
        total += s["stage"].get<int>();
        if (s["kind"] == "Station") mains += s["stage"].get<int>();
    }
    EXPECT_DOUBLE_EQ(after["pointsCoefficient"].get<double>(), mains ? double(total) / mains : 1.0);

    // Its row: the smaller id first, and the bend the rail is drawn with.
    const auto rows = ConnectionRows();
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows.begin()->second;
    EXPECT_EQ(row.at("firstID"), std::to_string(std::min(kFrom, kTo)));
    EXPECT_EQ(row.at("secondID"), std::to_string(std::max(kFrom, kTo)));
    EXPECT_NEAR(std::stod(row.at("centerPointX")), rail["center"][0].get<double>(), 1e-4);
    EXPECT_NEAR(std::stod(row.at("centerPointY")), rail["center"][1].get<double>(), 1e-4);

    // A second start on the same folder restores it as it was.
    ASSERT_EQ(Play("again", "wait 60\ndump " + DumpPath("again") + "\n"), 0) << Err();
    const json again = Dump("again");
    ASSERT_EQ(again["rails"].size(), 1u) << again["rails"].dump();
    EXPECT_EQ(again["rails"][0]["first"], kFrom);
    EXPECT_EQ(again["rails"][0]["second"], kTo);
    EXPECT_EQ(again["rails"][0]["center"], rail["center"]);
    EXPECT_TRUE(again["rails"][0]["built"]);
    EXPECT_EQ(Station(again, kFrom)["connections"], json::array({kTo}));
    EXPECT_EQ(ConnectionRows().size(), 1u) << "restoring writes no row";
}

}  // namespace
