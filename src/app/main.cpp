// Metro Boroughs: the command line, the platform and the frame loop.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "game/core/game_settings.h"
#include "game/devtools/script.h"
#include "game/devtools/script_runner.h"
#include "game/map/map_content.h"
#include "game/localization/locale_service.h"
#include "game/persistence/user_db_manager.h"
#include "platform/platform_factory.h"
#include "scenes/game_scenes.h"
#include "scenes/map_scene.h"
#include "scenes/render_setup.h"
#include "scenes/script_hooks.h"
#include "scenes/state_dump.h"

#ifndef BOROUGHS_CONTENT_DIR
#define BOROUGHS_CONTENT_DIR "content"
#endif

namespace fs = std::filesystem;

namespace {

// The defaults double as "not given": -1 for the frame numbers, 0 for the sizes and an empty
// string for the rest. The checks in main rely on the validators refusing these values when typed.
struct Options {
    std::string dataDir;
    bool headless = false;
    long frames = -1;
    uint64_t seed = 0;
    bool seedSet = false;
    std::string dumpState;
    std::string screenshot;
    long atFrame = -1;
    std::string lang;
    std::string script;
    int width = 0, height = 0;
};

// Status 2 marks a command line that cannot be used; failures of the content or of the run itself
// end with 1.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "boroughs: %s\n", message.c_str());
    return 2;
}

// The shipped content: next to the executable when installed or built, else the source tree.
std::string FindContentDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc link, the path the program was called by is made absolute against
    // the current folder.
    if (ec) exe = fs::absolute(argv0, ec);
    std::vector<fs::path> candidates;
    // Walks from the executable's folder towards the root, nearest first, and leaves the root
    // itself out. For /opt/x/bin/boroughs it tries /opt/x/bin/content, then
    // /opt/x/bin/share/metro-boroughs/content, then the same two under /opt/x and /opt.
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
        candidates.push_back(p / "content");
        candidates.push_back(p / "share/metro-boroughs/content");
        // Two paths are added per level, so the walk stops at 14 candidates, after seven levels.
        if (candidates.size() > 12) break;
    }
    candidates.push_back(BOROUGHS_CONTENT_DIR);
    // A folder counts only when it holds the settings file, so an unrelated folder that happens to
    // be called "content" is passed over.
    for (const auto& c : candidates)
        if (fs::exists(c / "Settings/GameSettings.json", ec)) return c.string();
    return BOROUGHS_CONTENT_DIR;
}

// The data folder must exist (it is made when missing) and be writable.
std::optional<std::string> PrepareDataDir(const std::string& dir) {
    std::error_code ec;
    // A folder that already exists is no error here.
    fs::create_directories(dir, ec);
    if (ec) return "cannot create the data folder " + dir + ": " + ec.message();
    if (!fs::is_directory(dir, ec)) return "the data folder " + dir + " is not a folder";
    // Making a file in a folder takes the search permission as well as the write permission.
    if (access(dir.c_str(), W_OK | X_OK) != 0)
        return "cannot write to the data folder " + dir;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Metro Boroughs: build a metro network across the five boroughs.", "boroughs"};
    app.set_version_flag("--version", std::string("boroughs ") + engine::Application::Version());
    app.add_option("--data-dir", o.dataDir, "Folder of the save (default: " +
                                                engine::Application::DefaultDataPath() + ")");
    app.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s frames)");
    // A count of frames: a whole number from 1, said plainly when it is not.
    const CLI::Validator frameCount(
        [](std::string& value) -> std::string {
            // stol stops at the first character it cannot use, so the used length must match the
            // whole text: "12x" uses 2 of 3 characters and is refused. Text with no number, or one
            // too large for a long, throws and falls through to the same message. An empty result
            // means the value is accepted.
            try {
                size_t used = 0;
                const long n = std::stol(value, &used);
                if (used == value.size() && n >= 1) return {};
            } catch (const std::exception&) {
            }
            return "must be a whole number of frames from 1, not '" + value + "'";
        },
        "FRAMES>=1");
    app.add_option("--frames", o.frames, "Run this many frames, then quit")->check(frameCount);
    auto* seedOpt = app.add_option("--seed", o.seed, "Seed of the game-play random source");
    app.add_option("--dump-state", o.dumpState, "Write the game state as JSON when the run ends");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the frame given by --at-frame");
    app.add_option("--at-frame", o.atFrame, "Frame of the screenshot (default: the last)")->check(frameCount);
    app.add_option("--script", o.script,
                   "Play a script: wait, tap, drag, press, focus, clock, screenshot, dump");
    app.add_option("--lang", o.lang, "Language for this run, e.g. German or Japanese");
    app.add_option("--width", o.width, "Window or picture width in pixels")->check(CLI::Range(64, 8192));
    app.add_option("--height", o.height, "Window or picture height in pixels")->check(CLI::Range(64, 8192));
    // Help and version requests are also thrown as kinds of ParseError, so their handlers must
    // come first; otherwise --help would end as a usage error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return UsageError(std::string(e.what()) + " (see boroughs --help)");
    }
    // Asks whether the option was given, not for its value, so --seed 0 still counts as a seed.
    o.seedSet = seedOpt->count() > 0;
    // The whole script is checked before anything is opened, so a bad line never
    // touches the save.
    std::optional<game::Script> script;
    if (!o.script.empty()) {
        script = game::Script::Load(o.script);
        if (!script->ok()) return UsageError(script->error()->ToString());
    }
    if (!o.screenshot.empty() && o.atFrame < 0 && o.frames < 0 && o.headless)
        return UsageError("--screenshot with --headless needs --at-frame or --frames");
    if (o.atFrame > 0 && o.screenshot.empty()) return UsageError("--at-frame needs --screenshot FILE");
    if (o.atFrame > 0 && o.frames > 0 && o.atFrame > o.frames)
        return UsageError("--at-frame " + std::to_string(o.atFrame) + " comes after the last frame (--frames " +
                          std::to_string(o.frames) + ")");
    // This call both checks the name and sets the language for the run.
    if (!o.lang.empty() && !game::LocaleService::SetCommandLineLanguage(o.lang))
        return UsageError("unknown language '" + o.lang + "'; one of: " +
                          game::LocaleService::LanguageNamesList());

    // The content comes first: faulty settings or map, or a script naming stations the
    // map does not have, stop the run before the data folder is even created.
    engine::Resources::SetRoot(FindContentDir(argv[0]));
    // Instance() is called just to load the settings now, so that a fault shows up as a message
    // here and not as an exception later on.
    try {
        (void)game::GameSettings::Instance();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "boroughs: %s\n", e.what());
        return 1;
    }
    // The game cannot be played on a faulty map: say every problem and stop.
    if (const auto& problems = scenes::CheckMapContent(); !problems.empty()) {
        for (const std::string& p : problems) std::fprintf(stderr, "boroughs: %s\n", p.c_str());
        return 1;
    }
    if (script) {
        const game::MapContent* map = scenes::CheckedMapContent();  // sound: checked just above
        if (auto err = script->CheckStations([map](int id) { return map->FindStation(id) != nullptr; }))
            return UsageError(err->ToString());
    }

    std::string dataDir = o.dataDir.empty() ? engine::Application::DefaultDataPath() : o.dataDir;
    if (auto err = PrepareDataDir(dataDir)) return UsageError(*err);
    engine::Application::SetPersistentDataPath(dataDir);
    // Seeded before the engine boots, so random draws made while the first scene loads can follow
    // the seed too.
    if (o.seedSet) engine::Random::Seed(o.seed);

    std::unique_ptr<engine::IPlatform> platform;
    if (o.headless) {
        // A size of 0 means not given, since the accepted range starts at 64; the default picture
        // is upright, 1080 by 1920.
        platform = platform::CreateHeadlessPlatform(o.width ? o.width : 1080, o.height ? o.height : 1920);
    } else {
        platform::WindowOptions w;
        // A side that was not given keeps the default of WindowOptions.
        if (o.width) w.width = o.width;
        if (o.height) w.height = o.height;
        platform = platform::CreateSdlPlatform(w);
        if (!platform) {
            std::fprintf(stderr, "boroughs: cannot open a window (no display?); try --headless\n");
            return 1;
        }
    }

    int status = 0;
    {
        // The engine holds a pointer to the platform, and the runner refers to the engine. The
        // enclosing block destroys the runner and the engine first, while the platform and the
        // locale service still exist.
        engine::Engine engine(platform.get());
        scenes::InstallRenderer(engine);
        scenes::RegisterGameScenes(engine);
        engine.Boot(scenes::kGameScene);
        std::optional<game::ScriptRunner> runner;
        if (script) runner.emplace(engine, *script, scenes::MakeScriptHooks(engine));

        // Without --at-frame the picture is taken on the last frame of --frames; with neither,
        // this is -1 and matches no frame.
        const long shotFrame = o.atFrame > 0 ? o.atFrame : o.frames;
        bool reported = false, shotTaken = false;
        double last = platform->RealSeconds();
        for (long frame = 1;; ++frame) {
            if (runner) {
                runner->BeginFrame();
                // Checked before the step, so a finished script adds no further frame. With a
                // window the game plays on after its script.
                if (o.headless && runner->finished()) break;  // a headless run ends with its script
            }
            double now = platform->RealSeconds();
            // Headless frames have a fixed length, so the result does not depend on how fast the
            // machine runs; with a window, the real time since the last frame is used.
            double dt = o.headless ? 1.0 / 60.0 : now - last;
            last = now;
            bool shot = !o.screenshot.empty() && frame == shotFrame;
            // A headless run draws only the frames that somebody will look at: the screenshot
            // frame and those the script asks for.
            engine.Step(dt, !o.headless || shot || (runner && runner->wantsRender()));
            if (runner) runner->EndFrame();
            if (shot) {
                // Set even when saving fails, so the message below about a run that ended too
                // early is kept for a frame that was never reached.
                shotTaken = true;
                if (!platform->SaveScreenshot(o.screenshot)) status = 1;
            }

            // The failure is printed once. A window stays open after it, while a headless run
            // stops with status 1.
            if (game::UserDBManager::LoadFailed() && !reported) {
                reported = true;
                std::fprintf(stderr, "boroughs: %s\n", game::UserDBManager::LoadError().c_str());
                if (o.headless) { status = 1; break; }
            }
            if (engine.quitRequested()) break;
            // Frames count from 1, so --frames 10 makes exactly ten steps.
            if (o.frames > 0 && frame >= o.frames) break;
            if (!o.headless) {
                int fps = engine.time().targetFrameRate;
                // The wait is measured from the start of the frame, so the work already done is
                // part of it: at 60 fps, 4 ms of work leaves about 12.7 ms to wait.
                if (fps > 0) platform->WaitUntil(now + 1.0 / fps);
            }
        }
        // A failure from here on only sets the status, so the state dump is still attempted after
        // a failed script or a missing screenshot.
        if (runner && runner->failed()) status = status ? status : 1;
        if (!o.screenshot.empty() && !shotTaken && shotFrame > 0) {
            std::fprintf(stderr, "boroughs: no screenshot: the run ended before frame %ld\n", shotFrame);
            status = status ? status : 1;
        }
        if (!o.dumpState.empty() && !scenes::WriteStateDump(o.dumpState)) status = status ? status : 1;
    }
    game::LocaleService::DestroyInstance();
    return status;
}
