// Playing scripts frame by frame: frame counts, finger gestures, focus, the clock, and
// commands that fail at run time without stopping the script.
#include <gtest/gtest.h>

#include <map>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/devtools/script_runner.h"

using engine::InputEvent;
using game::Script;
using game::ScriptRunner;
using Type = InputEvent::Type;

namespace {

const engine::DateTime kMorning = engine::DateTime::FromCivil(2026, 3, 2, 8, 0, 0);

// Writes down the wall clock whenever the focus changes.
class FocusWatcher : public engine::ComponentT<FocusWatcher> {
public:
    explicit FocusWatcher(std::vector<std::pair<bool, double>>* seen) : _seen(seen) {}
    // Reads the clock at the moment of the callback, which lets a test see whether a clock command
    // ran before or after the focus change.
    void OnApplicationFocus(bool focused) override {
        _seen->push_back({focused, engine::Clock::Now().seconds});
    }

private:
    std::vector<std::pair<bool, double>>* _seen;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    struct Seen {
        long frame;
        InputEvent event;
    };
    struct Call {
        std::string argument;
        long frame;  // the engine's frame count when the hook ran
        bool inFrame;
    };

    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        // With the clock frozen, time moves only when a script moves it, so the tests can compare
        // exact seconds.
        engine::Clock::Freeze(kMorning);
        // Copies the frame's events during the input phase together with the frame count. The copy
        // is needed because the tests look at them after the script has ended.
        eng.AddSystem(engine::Phase::Input, this, [this] {
            for (const auto& e : eng.frameEvents()) events.push_back({static_cast<long>(eng.time().frameCount), e});
        });
        // Notes the frames in which the render phase runs; Play asks for it through wantsRender().
        eng.AddSystem(engine::Phase::Render, this, [this] { rendered.push_back(static_cast<long>(eng.time().frameCount)); });
    }
    void TearDown() override {
        engine::Clock::Unfreeze();
        engine::Log::SetEcho(true);
    }

    game::ScriptHooks Hooks() {
        game::ScriptHooks h;
        h.stationScreenPosition = [this](int id) -> std::optional<engine::Vec2> {
            auto it = stations.find(id);
            if (it == stations.end()) return std::nullopt;
            return it->second;
        };
        // Record comes first in the condition, so even the failing press of Gone is noted. Record
        // itself returns true, which leaves the name to decide the result.
        h.pressButton = [this](const std::string& name) { return Record(presses, name) && name != "Gone"; };
        h.screenshot = [this](const std::string& path) { return Record(shots, path); };
        h.dump = [this](const std::string& path) { return Record(dumps, path); };
        return h;
    }
    // Shared by the three recording hooks. inFrame tells a call made within a frame from one made
    // between two frames.
    bool Record(std::vector<Call>& calls, const std::string& argument) {
        calls.push_back({argument, static_cast<long>(eng.time().frameCount), eng.inFrame()});
        return true;
    }

    // Steps the engine as the game's frame loop does; the frames stepped.
    long Play(const std::string& text, game::ScriptHooks hooks, long maxFrames = 10000) {
        Script script = Script::Parse(text, "play.txt");
        EXPECT_TRUE(script.ok()) << script.error()->ToString();
        // The runner is kept in a member so that a test can read failures() after Play returns. A
        // second Play replaces it, and its failure count starts again.
        runner = std::make_unique<ScriptRunner>(eng, script, std::move(hooks));
        long frames = 0;
        // BeginFrame may carry out commands that need no frame and reach the end of the script, so
        // finished() is asked before the engine steps; that is how a lone dump returns 0 frames.
        // EndFrame has to follow Step because screenshots are written there. The limit ends a
        // script that does not finish.
        while (frames < maxFrames) {
            runner->BeginFrame();
            if (runner->finished()) break;
            eng.Step(1.0 / 60.0, runner->wantsRender());
            runner->EndFrame();
            ++frames;
        }
        return frames;
    }
    long Play(const std::string& text) { return Play(text, Hooks()); }

    // Leaves out other input such as focus changes and keeps the order of arrival.
    std::vector<Seen> PointerEvents() const {
        std::vector<Seen> out;
        for (const auto& s : events)
            if (s.event.type == Type::PointerDown || s.event.type == Type::PointerMove ||
                s.event.type == Type::PointerUp)
                out.push_back(s);
        return out;
    }

    engine::Engine eng;
    std::unique_ptr<ScriptRunner> runner;
    // Screen positions by station number. Numbers absent from this map, such as 77, make the
    // locator hook return nothing.
    std::map<int, engine::Vec2> stations{{4, {100, 200}}, {9, {340, 680}}, {12, {900, 150}}};
    std::vector<Seen> events;
    std::vector<long> rendered;
    std::vector<Call> presses, shots, dumps;
};

TEST_F(ScriptRunnerTest, WaitsLetExactlyTheirFramesPass) {
    struct Case {
        std::string script;
        long frames;                  // stepped before the script is over
        std::vector<long> dumpFrames;  // the frame count each dump saw
    };
    // In the fourth case, `wait 3` puts the second dump at frame 3, `wait 0` lets no frame pass,
    // so the third dump is also at 3, and `wait 2` brings the total to 5.
    const Case cases[] = {
        {"dump a", 0, {0}},
        {"wait 1\ndump a", 1, {1}},
        {"wait 30\ndump a", 30, {30}},
        {"dump a\nwait 3\ndump b\nwait 0\ndump c\nwait 2", 5, {0, 3, 3}},
        {"wait 5\nwait 7\ndump a\nwait 1", 13, {12}},
    };
    for (const auto& c : cases) {
        dumps.clear();
        // The cases share one engine whose frame count keeps growing, so the dump frames are taken
        // relative to where the case began.
        long base = static_cast<long>(eng.time().frameCount);
        EXPECT_EQ(Play(c.script), c.frames) << c.script;
        std::vector<long> at;
        for (const auto& d : dumps) {
            at.push_back(d.frame - base);
            EXPECT_FALSE(d.inFrame) << c.script;  // dumps read the state between frames
        }
        EXPECT_EQ(at, c.dumpFrames) << c.script;
        EXPECT_FALSE(runner->failed()) << c.script;
    }
}

TEST_F(ScriptRunnerTest, ATapPressesInOneFrameAndReleasesInTheNext) {
    // The wait uses frames 1 and 2, the press comes in frame 3 and the release in frame 4. The
    // dump takes no frame of its own, so the total is 4.
    long frames = Play("wait 2\ntap 9\ndump after");
    auto p = PointerEvents();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].event.type, Type::PointerDown);
    EXPECT_EQ(p[0].frame, 3);
    EXPECT_EQ(p[1].event.type, Type::PointerUp);
    EXPECT_EQ(p[1].frame, 4);
    for (const auto& s : p) {
        EXPECT_EQ(s.event.position, stations[9]);
        EXPECT_EQ(s.event.pointerId, ScriptRunner::kFingerId);
    }
    EXPECT_EQ(frames, 4);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].frame, 4);  // after the release was delivered
}

TEST_F(ScriptRunnerTest, ADragSlidesFromStationToStationInSmallSteps) {
    long frames = Play("drag 4 9\ndump after");
    auto p = PointerEvents();
    const int n = ScriptRunner::kDragSteps;
    // One press, n moves and one release, each in its own frame.
    ASSERT_EQ(p.size(), static_cast<size_t>(n + 2));
    EXPECT_EQ(frames, n + 2);

    engine::Vec2 from = stations[4], to = stations[9];
    // Stations 4 and 9 are 240 apart across and 480 down, about 536.7 in a straight line. Each
    // move may cover at most an nth of that; the 0.01 allows for float rounding.
    float total = engine::Vec2::Distance(from, to);
    EXPECT_EQ(p.front().event.type, Type::PointerDown);
    EXPECT_EQ(p.front().event.position, from);
    float travelled = 0;
    for (int i = 1; i <= n; ++i) {
        const auto& s = p[static_cast<size_t>(i)];
        EXPECT_EQ(s.event.type, Type::PointerMove) << i;
        // Measured from the start, not from the previous event, so a move that stands still or
        // goes back fails the check below.
        float d = engine::Vec2::Distance(from, s.event.position);
        EXPECT_GT(d, travelled) << "move " << i << " goes forward";
        EXPECT_LE(engine::Vec2::Distance(p[static_cast<size_t>(i - 1)].event.position, s.event.position),
                  total / n + 0.01f)
            << "move " << i << " is a small step";
        travelled = d;
    }
    EXPECT_EQ(p[static_cast<size_t>(n)].event.position, to);  // the last move is on the target
    EXPECT_EQ(p.back().event.type, Type::PointerUp);
    EXPECT_EQ(p.back().event.position, to);
    // One pointer event a frame, in consecutive frames, all from the same finger.
    for (size_t i = 0; i < p.size(); ++i) {
        // The first stepped frame is number 1, hence the offset. A gap or two events in one frame
        // would break the match.
        EXPECT_EQ(p[i].frame, static_cast<long>(i) + 1);
        EXPECT_EQ(p[i].event.pointerId, ScriptRunner::kFingerId);
    }
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0].frame, n + 2);
}

TEST_F(ScriptRunnerTest, FocusChangesTakeAFrameEachAndTheClockMovesBetweenThem) {
    std::vector<std::pair<bool, double>> focus;
    engine::GameObject::Create("watcher")->AddComponent<FocusWatcher>(&focus);
    // Losing focus takes frame 1 and regaining it takes frame 2. The clock command runs between
    // them without a frame, so the second callback already sees 90 × 60 = 5400 more seconds.
    Play("focus lost\nclock +90\nfocus gained");
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_FALSE(focus[0].first);
    EXPECT_DOUBLE_EQ(focus[0].second, kMorning.seconds);  // lost before the clock moved
    EXPECT_TRUE(focus[1].first);
    EXPECT_DOUBLE_EQ(focus[1].second, kMorning.seconds + 90 * 60);

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event.type, Type::FocusLost);
    EXPECT_EQ(events[0].frame, 1);
    EXPECT_EQ(events[1].event.type, Type::FocusGained);
    EXPECT_EQ(events[1].frame, 2);
}

TEST_F(ScriptRunnerTest, TheClockMovesByWholeAndPartMinutes) {
    struct Case { std::string script; double seconds; };
    const Case cases[] = {
        {"clock +90", 5400}, {"clock +1.5", 90}, {"clock +0", 0}, {"clock +10\nclock +20", 1800},
    };
    for (const auto& c : cases) {
        // Set back for each case; otherwise the shifts would add up. Within one script they do add
        // up: 10 and 20 minutes make 1800 seconds.
        engine::Clock::Freeze(kMorning);
        EXPECT_EQ(Play(c.script), 0) << c.script;  // the clock takes no frame
        EXPECT_DOUBLE_EQ(engine::Clock::Now().seconds - kMorning.seconds, c.seconds) << c.script;
    }
}

TEST_F(ScriptRunnerTest, APressClicksInsideTheInputPhaseOfItsOwnFrame) {
    long phaseSeen = -1;
    auto hooks = Hooks();
    // Replaces the default hook with one that also notes the engine phase. It still records the
    // call, so the checks on name and frame work as before.
    hooks.pressButton = [&](const std::string& name) {
        Record(presses, name);
        phaseSeen = static_cast<long>(eng.phase());
        return true;
    };
    // One frame of waiting and one for each press make 3. The name runs to the end of the line, so
    // it may contain a space.
    EXPECT_EQ(Play("wait 1\npress Buy Region\npress Close", hooks), 3);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].argument, "Buy Region");
    EXPECT_EQ(presses[0].frame, 2);
    EXPECT_TRUE(presses[0].inFrame);
    EXPECT_EQ(presses[1].argument, "Close");
    EXPECT_EQ(presses[1].frame, 3);
    EXPECT_EQ(phaseSeen, static_cast<long>(engine::Phase::Input));
    EXPECT_FALSE(runner->failed());
}

TEST_F(ScriptRunnerTest, AScreenshotRendersItsFrameAndWritesItAfterwards) {
    // 3 + 1 + 2: the screenshot takes a frame of its own.
    EXPECT_EQ(Play("wait 3\nscreenshot a.png\nwait 2"), 6);
    EXPECT_EQ(rendered, (std::vector<long>{4}));  // only the screenshot's frame is drawn
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].argument, "a.png");
    // The frame count is still 4 when the hook runs, but the frame is over: the picture is written
    // from EndFrame, after rendering and before the next step.
    EXPECT_EQ(shots[0].frame, 4);
    EXPECT_FALSE(shots[0].inFrame);
}

TEST_F(ScriptRunnerTest, MissingStationsAndButtonsAreLoggedAndTheScriptGoesOn) {
    long frames = Play(
        "tap 77\n"         // line 1: no such station
        "drag 4 78\n"      // line 2: the end is missing
        "drag 79 4\n"      // line 3: the start is missing
        "press Gone\n"     // line 4: the hook finds no button
        "tap 12\n"
        "dump end");
    EXPECT_TRUE(runner->failed());
    // A drag counts as one failure whichever end is missing.
    EXPECT_EQ(runner->failures(), 4);
    EXPECT_TRUE(engine::Log::Contains("play.txt:1: station 77 is not on the screen (is the map still loading?)", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("play.txt:2: station 78 is not on the screen (is the map still loading?)", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("play.txt:3: station 79 is not on the screen (is the map still loading?)", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("play.txt:4: cannot press the button Gone", engine::LogLevel::Error));
    // The failed gestures sent nothing; the tap after them was played.
    auto p = PointerEvents();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].event.position, stations[12]);
    // The three failed gestures take no frame because the positions are looked up before anything
    // is sent. The press does use its frame, since the button is sought only inside the input
    // phase. The tap adds its two.
    EXPECT_EQ(frames, 1 + 2);  // the press frame and the tap
    EXPECT_EQ(dumps.size(), 1u);
}

TEST_F(ScriptRunnerTest, HooksThatFailOrAreMissingCountAsFailures) {
    game::ScriptHooks failing = Hooks();
    failing.screenshot = [](const std::string&) { return false; };
    failing.dump = [](const std::string&) { return false; };
    // A hook that returns false is enough for a failure; the script still goes on to the dump.
    Play("screenshot a.png\ndump b.json", failing);
    EXPECT_EQ(runner->failures(), 2);
    EXPECT_TRUE(engine::Log::Contains("play.txt:1: cannot write the screenshot a.png"));
    EXPECT_TRUE(engine::Log::Contains("play.txt:2: cannot write the state dump b.json"));

    engine::Log::Clear();
    // Here the hooks are empty functions. The runner has to notice this before calling them, as
    // calling an empty std::function throws. The four commands each count as one failure, and
    // without a locator the tap sends no pointer event.
    Play("tap 4\npress Ok\nscreenshot a.png\ndump b.json", game::ScriptHooks{});
    EXPECT_EQ(runner->failures(), 4);
    EXPECT_TRUE(PointerEvents().empty());
}

}  // namespace
