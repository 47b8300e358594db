// The core loop in the shipped game, played by script: a rail spawns a train that
// earns coins and experience for ever; the train, its earnings and the offers come back
// after a restart.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../support/scripted_run.h"

using nlohmann::json;

namespace {

class GrowthPlay : public ::testing::Test {
protected:
    int Play(const std::string& name, const std::string& lines) { return run.Play(name, lines, "--seed 3"); }
    std::string Err() const { return run.Err(); }
    json Dump(const std::string& name) const { return run.Dump(name); }
    std::string DumpPath(const std::string& name) const { return run.DumpPath(name); }
    static game::Coins Purse(const json& d) { return testsupport::ScriptedRun::Purse(d); }

    testsupport::ScriptedRun run{"growth-play"};
};

}  // namespace

TEST_F(GrowthPlay, ARailsTrainEarnsAndComesBackAfterARestart) {
    // The camera is still gliding when the finger goes down: the drag follows the map.
    ASSERT_EQ(Play("first", "wait 40\ndrag 1 4\nwait 20\ndump " + DumpPath("built") + "\nwait 1800\ndump " +
                                DumpPath("later") + "\n"),
              0)
        << Err();
    json built = Dump("built"), later = Dump("later");
    ASSERT_EQ(built["rails"].size(), 1u) << built["rails"].dump();
    ASSERT_EQ(built["trains"].size(), 1u) << "the point spawns its train one frame after its first rail";
    EXPECT_EQ(built["trains"][0]["stage"], 1);
    // Half a minute of play: the train has paid several trips.
    EXPECT_GT(Purse(later), Purse(built));
    EXPECT_GT(later["exp"].get<double>(), built["exp"].get<double>());
    EXPECT_GE(later["level"].get<int>(), 1);
    const int target = later["trains"][0]["target"], current = later["trains"][0]["current"];
    EXPECT_TRUE((target == 1 && current == 4) || (target == 4 && current == 1)) << later["trains"].dump();
    // Every key of the dump is there, in the game's own terms.
    for (const char* key : {"scene", "frame", "gameTime", "language", "coins", "exp", "level", "keys", "areas",
                            "regions", "stations", "rails", "pointsCoefficient", "roadPrices", "trains",
                            "boosters", "regionOffers", "areaOffers", "windows"})
        EXPECT_TRUE(later.contains(key)) << key;
    EXPECT_EQ(later["windows"], json::array({"GameWindow"}));
    EXPECT_EQ(later["boosters"].size(), 3u);

    ASSERT_EQ(Play("again", "wait 60\ndump " + DumpPath("again") + "\n"), 0) << Err();
    json again = Dump("again");
    EXPECT_EQ(again["rails"].size(), 1u);
    ASSERT_EQ(again["trains"].size(), 1u) << "restored rails bring their trains back";
    // The purse was saved with every trip and is at least what it was when the run ended.
    EXPECT_GE(Purse(again), Purse(later));
    EXPECT_EQ(again["level"], later["level"]);
}
