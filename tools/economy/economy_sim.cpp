// economy_sim: plays the shipped map with the shipped settings, headless, through the
// game's own operations, and reports how fast the economy lets a player progress.
//
// The world is the game's: a save in its own data folder, the game controller with the
// experience counter, the map built from "Map/map" with its purchase widgets, the rail
// network with its route search, the trains and the boosters panel. The engine steps at
// a fixed frame time (1/15 s by default; --step 0.016667 for the phone's own rate).
//
// Every --think seconds of game time a greedy player looks at the board, in this order:
//   1. buys every area whose key price it holds (the area button's press);
//   2. buys the offered region when the purse covers the shown price (the offer
//      button's press), choosing the offer with the most trains, then stations;
//   3. builds the cheapest affordable route to a station that has no rail yet: the
//      route search between same-colour neighbours in open regions, priced into
//      GameController::roadPrices, built by RailBuilder::BuildRailsQueue, as a release
//      of the finger does;
//   4. upgrades the station whose upgrade pays back soonest, when it pays back within
//      the horizon (the time still needed to afford the offered region, at least
//      --horizon seconds). Every stage, of a train station (Point) or of a Station,
//      raises the shared income coefficient and so every train's income; a Point's
//      stage also raises its own train's. The gain is estimated from the current income
//      and the coefficient before and after; the upgrade is the widget's paid press;
//   5. buys the money or speed booster when it pays back within the horizon, and the
//      experience booster when it costs less than --exp-booster-seconds of income.
// While the level holds the next region back (no offer shown), the horizon is the time
// to the next level, the price of the next region is kept in the purse, and the coins
// above it go into the speed and experience boosters, which bring the level sooner.
// Videos are never watched.
//
// A dead end is a state the player can never leave: no train and no affordable route
// to a train station, or no region to offer and too few keys for any area with no key
// left to earn. The run stops there and says so.
//
// Output: a Markdown table of milestones, one of checkpoints (purse, income, level) and
// one of the level-ups. --fit-levels also fits the level table to the wished pace.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/boosters/booster.h"
#include "game/boosters/boosters_ui.h"
#include "game/boosters/exp_booster.h"
#include "game/boosters/money_booster.h"
#include "game/boosters/speed_booster.h"
#include "game/core/active_object.h"
#include "game/core/coin_converter.h"
#include "game/core/db_manager.h"
#include "game/core/experience_counter.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/timer.h"
#include "game/map/area.h"
#include "game/map/buy_map_part_button.h"
#include "game/map/buy_region_button.h"
#include "game/map/map.h"
#include "game/map/map_builder.h"
#include "game/map/map_content.h"
#include "game/map/map_parts_builder.h"
#include "game/map/map_parts_widget.h"
#include "game/map/open_region_widget.h"
#include "game/map/region.h"
#include "game/network/connector.h"
#include "game/network/path_find_manager.h"
#include "game/network/rail_builder.h"
#include "game/network/rail_network_builder.h"
#include "game/network/route_pricing.h"
#include "game/network/upgrade_station_widget.h"
#include "game/persistence/user_db_manager.h"
#include "game/trains/train_template.h"
#include "game/trains/trains_parent.h"

namespace {

using game::Coins;

struct Options {
    double maxHours = 96;
    double step = 1.0 / 15.0;
    double think = 1.0;             // seconds of game time between decisions
    double horizon = 600;           // shortest payback horizon for investments, seconds
    double expBoosterSeconds = 120; // the experience booster is bought below this many seconds of income
    double checkpointMinutes = 0;   // 0: the default ladder of checkpoints
    std::string settings;           // a GameSettings JSON to play instead of the shipped one
    std::string out;                // also write the report here
    std::string levelsCsv;          // level-ups as CSV (level,seconds,exp,exp_per_s,regions)
    bool quiet = false;
    bool cheapestFirst = false;     // routes by price alone, trains or not
    std::string fitOut;             // fit the level table to the wished pace and write the settings here
};

void Usage() {
    std::puts(
        "usage: economy_sim [--max-hours H] [--step SECONDS] [--think SECONDS] [--horizon SECONDS]\n"
        "                   [--exp-booster-seconds S] [--checkpoint-minutes M] [--settings FILE]\n"
        "                   [--out FILE] [--levels-csv FILE] [--quiet] [--cheapest-first]\n"
        "                   [--fit-levels SETTINGS_OUT]\n"
        "Plays the shipped map greedily with the shipped settings (or FILE) for at most H hours of\n"
        "game time and prints the milestones and the purse/income curve as Markdown.\n"
        "--cheapest-first builds routes by price alone instead of routes that give a train first.\n"
        "--fit-levels sets each level's experience, as the level is reached, so that the player reaches\n"
        "the levels at the wished times (see WishedMinutes), and writes the settings with that table.\n"
        "The run is deterministic: playing the written settings repeats it.");
}

std::optional<Options> ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        auto number = [&](double& v) {
            const char* s = next();
            if (!s) return false;
            char* end = nullptr;
            v = std::strtod(s, &end);
            return end && *end == 0;
        };
        bool ok = true;
        if (a == "--max-hours") ok = number(o.maxHours) && o.maxHours > 0;
        else if (a == "--step") ok = number(o.step) && o.step > 0 && o.step <= 0.25;
        else if (a == "--think") ok = number(o.think) && o.think > 0;
        else if (a == "--horizon") ok = number(o.horizon) && o.horizon >= 0;
        else if (a == "--exp-booster-seconds") ok = number(o.expBoosterSeconds) && o.expBoosterSeconds >= 0;
        else if (a == "--checkpoint-minutes") ok = number(o.checkpointMinutes) && o.checkpointMinutes >= 0;
        else if (a == "--settings") { const char* s = next(); ok = s; if (s) o.settings = s; }
        else if (a == "--out") { const char* s = next(); ok = s; if (s) o.out = s; }
        else if (a == "--levels-csv") { const char* s = next(); ok = s; if (s) o.levelsCsv = s; }
        else if (a == "--fit-levels") { const char* s = next(); ok = s; if (s) o.fitOut = s; }
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--cheapest-first") o.cheapestFirst = true;
        else if (a == "--help" || a == "-h") { Usage(); std::exit(0); }
        else ok = false;
        if (!ok) {
            std::fprintf(stderr, "economy_sim: bad argument %s\n", a.c_str());
            Usage();
            return std::nullopt;
        }
    }
    return o;
}

std::string Duration(double seconds) {
    char buf[64];
    if (seconds < 60) std::snprintf(buf, sizeof buf, "%.0f s", seconds);
    else if (seconds < 3600) std::snprintf(buf, sizeof buf, "%.1f min", seconds / 60);
    else if (seconds < 86400 * 2) std::snprintf(buf, sizeof buf, "%.2f h", seconds / 3600);
    else std::snprintf(buf, sizeof buf, "%.2f d", seconds / 86400);
    return buf;
}

std::string Short(double v) {
    char buf[64];
    if (std::fabs(v) < 1e4) std::snprintf(buf, sizeof buf, "%.0f", v);
    else std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

// Earned coins and experience over a sliding window of game time.
class Rate {
public:
    explicit Rate(double window) : _window(window) {}
    void Add(double t, double v) {
        _total += v;
        _samples.push_back({t, _total});
    }
    double PerSecond(double now) {
        while (_samples.size() > 2 && _samples.front().first < now - _window) _samples.erase(_samples.begin());
        if (_samples.empty()) return 0;
        const double span = std::max(1.0, now - _samples.front().first);
        return (_total - _samples.front().second) / span;
    }
    double Total() const { return _total; }

private:
    double _window;
    double _total = 0;
    std::vector<std::pair<double, double>> _samples;
};

// The wished game time, in minutes, of reaching a level: log-linear between anchors.
double WishedMinutes(int level) {
    static const std::vector<std::pair<int, double>> anchors = {{2, 1.1}, {5, 6},     {10, 45},
                                                                {20, 480}, {30, 1800}, {40, 4320}};
    if (level <= anchors.front().first) return anchors.front().second * level / anchors.front().first;
    for (size_t i = 1; i < anchors.size(); ++i) {
        const auto [a, ta] = anchors[i - 1];
        const auto [b, tb] = anchors[i];
        if (level <= b) {
            const double f = static_cast<double>(level - a) / (b - a);
            return std::exp(std::log(ta) * (1 - f) + std::log(tb) * f);
        }
    }
    const auto [a, ta] = anchors[anchors.size() - 2];
    const auto [b, tb] = anchors.back();
    return std::exp(std::log(tb) + (std::log(tb) - std::log(ta)) / (b - a) * (level - b));
}

double FourDigits(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return std::strtod(buf, nullptr);
}

struct Milestone {
    std::string name;
    double time = -1;
    std::string note;
};

// The moment a level was reached.
struct LevelUp {
    int level;
    double time;
    double exp;      // the experience total then
    double expRate;  // experience per second over the last minute
    int regions;
};

struct Checkpoint {
    double time;
    int level;
    int regions;
    int areas;
    int keys;
    int trains;
    int rails;
    std::string purse;
    double coinsPerMin;
    double expPerMin;
    double coefficient;
    std::string nextRegionPrice;
};

class Sim {
public:
    explicit Sim(Options o) : _o(std::move(o)), _coins(60), _exp(60) {}
    ~Sim() {
        game::GameController::onCoinsChange().Remove(this);
        game::GameController::onExpChange().Remove(this);
        game::GameController::onLevelChange().Remove(this);
        _engine.reset();
        game::UserDBManager::ResetForTests();
        game::DBManager::ResetForTests();
        if (!_dir.empty()) std::filesystem::remove_all(_dir);
    }
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;

    bool Build();
    void Run();
    std::string Report() const;
    void WriteLevels(const std::string& path) const;
    void WriteFittedSettings() const;

private:
    double Now() const { return _engine->time().time; }
    game::GameController* Gc() const { return game::GameController::Instance(); }
    game::Map* MapNow() const { return game::Map::Instance(); }
    int Level() const { return Gc()->GetLevel(); }
    int OpenRegions() const { return static_cast<int>(MapNow()->openRegions.size()); }
    int OpenAreas() const {
        int n = 0;
        for (game::Area* a : MapNow()->areas) n += a->state == game::AreaState::Open;
        return n;
    }
    void Think();
    bool BuyAreas();
    bool BuyRegion();
    bool BuildCheapestRoute();
    bool UpgradeBestStation(double horizon);
    bool BuyBoosters(double horizon);
    double Horizon();
    bool LevelGated() const;
    Coins Spare() const;
    void Mark(const std::string& name, const std::string& note = {});
    void CheckMilestones();
    void TakeCheckpoint();
    bool DeadEnd(std::string& why);

    Options _o;
    std::string _dir;
    std::unique_ptr<engine::Engine> _engine;
    game::RailBuilder* _builder = nullptr;
    game::PathFindManager* _paths = nullptr;
    game::TrainsParent* _trains = nullptr;
    game::MapPartsWidget* _parts = nullptr;
    game::BoostersUI* _boosters = nullptr;
    Rate _coins, _exp;
    double _lastExp = 0;
    int _totalRegions = 0;
    std::vector<Milestone> _milestones;
    std::vector<Checkpoint> _checkpoints;
    std::vector<double> _checkpointTimes;
    size_t _nextCheckpoint = 0;
    std::string _deadEnd;
    std::map<std::string, int> _actions;
    double _stoppedAt = 0;
    double _wallSeconds = 0;
    uint64_t _frames = 0;
    std::vector<std::string> _events;
    std::vector<LevelUp> _levels;
    // Level fitting: the correction on the measured rate, and the level being fitted.
    double _fitGain = 1.5;
    double _fitPlanned = 0;
    double _fitStart = 0;
    void FitLevel(int level);
};

bool Sim::Build() {
    if (!_o.settings.empty()) {
        std::ifstream in(_o.settings, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "economy_sim: cannot read %s\n", _o.settings.c_str());
            return false;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        try {
            game::GameSettings::Override(game::GameSettings::FromJson(ss.str(), _o.settings));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "economy_sim: %s\n", e.what());
            return false;
        }
    } else {
        game::GameSettings::Reset();
        (void)game::GameSettings::Instance();
    }

    // The save lives in memory-backed storage when there is some: every trip is saved.
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "boroughs-economy-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    _dir = pattern;
    engine::Application::SetPersistentDataPath(_dir);
    game::UserDBManager::ResetForTests();
    game::DBManager::ResetForTests();
    _engine = std::make_unique<engine::Engine>();
    // The game caps a frame at a phone's frame time; the simulation steps further.
    _engine->time().maximumDeltaTime = static_cast<float>(_o.step);

    // The save, through the game's own bootstrap.
    struct Host : engine::ComponentT<Host> {};
    auto* host = engine::GameObject::Create("DBHost")->AddComponent<Host>();
    game::DBManager::Init(host);
    for (int i = 0; i < 100 && !game::UserDBManager::WasInited() && !game::UserDBManager::LoadFailed(); ++i)
        _engine->Step(1.0 / 60.0, false);
    if (!game::UserDBManager::WasInited()) {
        std::fprintf(stderr, "economy_sim: the save did not load\n");
        return false;
    }

    engine::GameObject* active = engine::GameObject::Create("ActiveObject");
    active->AddComponent<game::ActiveObject>();
    active->AddComponent<game::Timer>();

    // The controller as the game scene makes it.
    engine::GameObject* controller = engine::GameObject::Create("GameController");
    auto* counter = controller->AddComponent<game::ExperienceCounter>();
    controller->AddComponent<game::ExpToCurrentLevelSetter>(counter);
    auto* gc = controller->AddComponent<game::GameController>();
    gc->ExpirienceCounter = counter;

    // The purchase widgets follow the map's start-up, so they come first.
    auto* canvas = engine::GameObject::Create("GameCanvas");
    canvas->AddComponent<engine::Canvas>();
    auto* place = engine::GameObject::Create("MapPartsWidget", canvas);
    place->AddComponent<engine::RectTransform>()->Stretch();
    _parts = game::BuildMapPartsWidgets(place);
    game::OpenRegionWidget::TutorialRunning() = nullptr;
    auto* boostersPlace = engine::GameObject::Create("BoostersUI", canvas);
    boostersPlace->AddComponent<engine::RectTransform>()->Stretch();
    _boosters = game::BuildBoostersPanel(boostersPlace);

    game::RailNetwork net = game::BuildRailNetwork(nullptr);
    _builder = net.builder;
    _builder->trainTemplate = game::BuildTrainTemplate(nullptr);
    _trains = game::BuildTrainsParent(nullptr);
    gc->TrainsParent = _trains;
    _paths = engine::GameObject::Create("PathFindManager")->AddComponent<game::PathFindManager>();
    _paths->railBuilder = _builder;

    game::GameController::onCoinsChange().Add(this, [this](const Coins&, const Coins& delta, engine::Vec3) {
        if (delta.Sign() > 0) _coins.Add(Now(), delta.ToDouble());
    });
    game::GameController::onExpChange().Add(this, [this](double total) {
        if (total > _lastExp) _exp.Add(Now(), total - _lastExp);
        _lastExp = total;
    });

    game::GameController::onLevelChange().Add(this, [this](int level) {
        _levels.push_back({level, Now(), Gc()->GetExp(), _exp.PerSecond(Now()), OpenRegions()});
        if (!_o.fitOut.empty()) FitLevel(level);
    });

    const game::MapContent content = game::MapContent::LoadResource("Map/map");
    for (const game::AreaContent& area : content.areas) _totalRegions += static_cast<int>(area.regions.size());
    game::Map* map = game::BuildMapFromContent(content, nullptr);
    gc->map = map;
    _engine->Step(1.0 / 60.0, false);
    if (map->openRegions.empty()) {
        std::fprintf(stderr, "economy_sim: no region is open after the map's start-up\n");
        return false;
    }

    const std::vector<double> ladder = {60,    120,   180,   300,   600,    900,    1200,   1800,   2700,
                                        3600,  5400,  7200,  10800, 14400,  21600,  28800,  43200,  64800,
                                        86400, 129600, 172800, 259200, 345600, 432000, 518400, 604800};
    if (_o.checkpointMinutes > 0)
        for (double t = _o.checkpointMinutes * 60; t <= _o.maxHours * 3600 + 1; t += _o.checkpointMinutes * 60)
            _checkpointTimes.push_back(t);
    else
        for (double t : ladder)
            if (t <= _o.maxHours * 3600 + 1) _checkpointTimes.push_back(t);

    for (const char* m : {"first region bought", "level 5", "level 10", "level 20", "second area", "whole map"})
        _milestones.push_back(Milestone{m, -1, {}});
    return true;
}

void Sim::Mark(const std::string& name, const std::string& note) {
    for (Milestone& m : _milestones)
        if (m.name == name && m.time < 0) {
            m.time = Now();
            m.note = note;
            if (!_o.quiet) std::fprintf(stderr, "[%s] %s %s\n", Duration(Now()).c_str(), name.c_str(), note.c_str());
        }
}

void Sim::CheckMilestones() {
    const int level = Level();
    for (int l : {5, 10, 20})
        if (level >= l) Mark("level " + std::to_string(l));
    if (OpenAreas() >= 2) Mark("second area");
    if (OpenRegions() >= 2) Mark("first region bought");
    if (OpenRegions() >= _totalRegions) Mark("whole map");
}

bool Sim::LevelGated() const {
    return game::OpenRegionWidget::Instance()->RegionsButtons().empty() && MapNow()->openRegionsCount >= Level();
}

double Sim::Horizon() {
    const double rate = _coins.PerSecond(Now());
    const auto& offers = game::OpenRegionWidget::Instance()->RegionsButtons();
    // While an offer waits for coins, an investment helps when it pays back before
    // the purse would have reached the price anyway.
    if (!offers.empty() && rate > 0) {
        const double missing = offers.front()->Cost().ToDouble() - Gc()->GetCoins().ToDouble();
        return std::max(_o.horizon, missing / rate);
    }
    // While the level holds the next region back, until the next level.
    const double expRate = _exp.PerSecond(Now());
    if (LevelGated() && expRate > 0 && Gc()->ExpirienceCounter) {
        const double missing = Gc()->ExpirienceCounter->CalculateBarCapacity(Level()) - Gc()->GetExp();
        return std::max(_o.horizon, missing / expRate);
    }
    return _o.horizon;
}

Coins Sim::Spare() const {
    // While the level holds the next region back, the price of that region is kept.
    const Coins purse = Gc()->GetCoins();
    if (!LevelGated()) return purse;
    const Coins reserve = Gc()->UpgradeCostCalculator.GetRegionCost(MapNow()->openRegionsCount);
    return purse > reserve ? purse - reserve : Coins(0);
}

bool Sim::BuyAreas() {
    bool any = false;
    for (game::BuyMapPartButton* b : _parts->Buttons()) {
        if (!b || !b->area() || b->area()->state == game::AreaState::Open) continue;
        if (Gc()->GetKeys() < b->Cost()) continue;
        const std::string name = game::AreaNameText(b->area()->name);
        b->OnUnlockButtonClicked();
        _events.push_back(Duration(Now()) + ": area " + name + " bought");
        ++_actions["area"];
        any = true;
        break;  // the buttons are rebuilt
    }
    return any;
}

bool Sim::BuyRegion() {
    game::OpenRegionWidget* widget = game::OpenRegionWidget::Instance();
    if (!widget) return false;
    game::BuyRegionButton* best = nullptr;
    int bestTrains = -1, bestStations = -1;
    for (game::BuyRegionButton* b : widget->RegionsButtons()) {
        if (!b->region || Gc()->GetCoins() < b->Cost()) continue;
        int trains = 0, stations = 0;
        if (b->region->pointsParent)
            for (game::Connector* c : b->region->pointsParent->GetComponentsInChildren<game::Connector>(true)) {
                ++stations;
                trains += dynamic_cast<game::Point*>(c) != nullptr;
            }
        if (trains > bestTrains || (trains == bestTrains && stations > bestStations)) {
            best = b;
            bestTrains = trains;
            bestStations = stations;
        }
    }
    if (!best) return false;
    const std::string price = game::CoinConverter::Convert(best->Cost());
    const std::string name = best->region->gameObject()->name;
    best->OnUnlockButtonClicked();
    ++_actions["region"];
    if (OpenRegions() == 2) Mark("first region bought", name + " for " + price);
    _events.push_back(Duration(Now()) + ": region " + name + " for " + price + " (level " + std::to_string(Level()) +
                      ")");
    return true;
}

bool Sim::BuildCheapestRoute() {
    game::GameController* gc = Gc();
    struct Candidate {
        game::Connector* a;
        game::Connector* b;
        Coins price;
        bool train;
    };
    std::optional<Candidate> best;
    auto open = [](const game::Connector* c) {
        return c && c->Region() && c->Region()->IsOpen() && c->gameObject()->activeInHierarchy();
    };
    for (game::Connector* a : _builder->connectors) {
        if (!open(a) || !a->connections.empty()) continue;
        for (const game::NearConnector& n : a->nearConnectors) {
            game::Connector* b = n.Connector();
            if (!open(b) || b->Color() != a->Color()) continue;
            // The finger goes from the unconnected station to its neighbour.
            _paths->ResetFoundPath();
            _paths->FindNearestPath(a, b);
            const std::vector<game::Connector*>* route = _paths->CreateNearestPath();
            if (!route || route->size() < 2) {
                _paths->ResetFoundPath();
                continue;
            }
            Coins total;
            for (const Coins& p : game::RoutePricing::MissingRailPrices(*route, gc->UpgradeCostCalculator)) total += p;
            _paths->ResetFoundPath();
            if (total.IsZero() || total > gc->GetCoins()) continue;
            // A route that gives a train comes before any other, unless told otherwise.
            const bool train = dynamic_cast<game::Point*>(a) || (b->connections.empty() && dynamic_cast<game::Point*>(b));
            bool better = !best;
            if (best && !_o.cheapestFirst && train != best->train) better = train;
            else if (best) better = total < best->price;
            if (better) best = Candidate{a, b, total, train};
        }
    }
    if (!best) return false;
    // As a release over an affordable tag: search, price, build.
    _paths->ResetFoundPath();
    _paths->FindNearestPath(best->a, best->b);
    const std::vector<game::Connector*>* route = _paths->CreateNearestPath();
    if (!route) return false;
    gc->roadPrices = game::RoutePricing::MissingRailPrices(*route, gc->UpgradeCostCalculator);
    const std::vector<game::Connector*> copy = *route;
    _paths->ResetFoundPath();
    const bool built = _builder->BuildRailsQueue(copy);
    gc->roadPrices.clear();
    if (built) ++_actions["route"];
    return built;
}

bool Sim::UpgradeBestStation(double horizon) {
    game::GameController* gc = Gc();
    const double rate = _coins.PerSecond(Now());
    if (rate <= 0) return false;
    // Each train's share of the income: its stage times the doubling of its region.
    double weights = 0;
    int totalStages = 0;
    int stations = 0;
    for (game::Connector* c : _builder->connectors) {
        if (c->connections.empty()) continue;
        totalStages += c->stage;
        if (dynamic_cast<game::Point*>(c))
            weights += c->stage * std::ldexp(1.0, c->Region() ? c->Region()->OpenIndex() : 0);
        else if (dynamic_cast<game::Station*>(c))
            ++stations;
    }
    if (weights <= 0 || totalStages <= 0) return false;
    // The shared coefficient as the rail builder works it out (the stages of every
    // connected station over the number of connected Stations, at least 1 as the trains
    // take it): one more stage anywhere raises every train's income by this fraction.
    auto coefficient = [stations](int stages) {
        return stations == 0 ? 1.0 : std::max(1.0, static_cast<double>(stages) / stations);
    };
    const double coefficientGain = coefficient(totalStages + 1) / coefficient(totalStages) - 1;
    game::Connector* best = nullptr;
    double bestPayback = 0;
    Coins bestPrice;
    for (game::Connector* c : _builder->connectors) {
        if (c->connections.empty() || c->stage >= 3) continue;
        const bool point = dynamic_cast<game::Point*>(c) != nullptr;
        if (!point && !dynamic_cast<game::Station*>(c)) continue;
        const int index = c->Region() ? c->Region()->OpenIndex() : 0;
        const Coins price = game::GetConnectorUpgradeCost(c);
        if (price > Spare()) continue;
        double gain = rate * coefficientGain;                        // every train, through the coefficient
        if (point) gain += rate * std::ldexp(1.0, index) / weights;  // and one stage of its own train
        if (gain <= 0) continue;
        const double payback = price.ToDouble() / gain;
        if (payback > horizon) continue;
        if (!best || payback < bestPayback) {
            best = c;
            bestPayback = payback;
            bestPrice = price;
        }
    }
    if (!best) return false;
    // The upgrade widget's paid press.
    const bool point = dynamic_cast<game::Point*>(best) != nullptr;
    if (!gc->TryRemoveCoins(bestPrice)) return false;
    best->UpgradeConnector();
    const char* what = point ? "upgrade point" : "upgrade station";
    if (_actions[what]++ == 0)
        _events.push_back(Duration(Now()) + ": first " + (point ? "Point" : "Station") + " upgrade, " +
                          best->gameObject()->name + " to stage " + std::to_string(best->stage) + " for " +
                          game::CoinConverter::Convert(bestPrice) + " (pays back in " + Duration(bestPayback) + ")");
    return true;
}

bool Sim::BuyBoosters(double horizon) {
    if (Level() < game::GameSettings::Instance().minimalPlayerLevelForBoosters) return false;
    const double rate = _coins.PerSecond(Now());
    if (rate <= 0) return false;
    const Coins spare = Spare();
    auto press = [&](game::Booster* b, const char* what) {
        if (!b || b->State() != game::BoosterState::Active || b->Cost() > spare) return false;
        b->Press();
        ++_actions[what];
        return true;
    };
    game::Booster* money = _boosters->GetBooster<game::MoneyBooster>();
    game::Booster* speed = _boosters->GetBooster<game::SpeedBooster>();
    game::Booster* exp = _boosters->GetBooster<game::ExpBooster>();
    const double step = game::GameSettings::Instance().BoosterParametres.moneyBoosterEffectIncreaseValue * 0.01;
    auto pays = [&](game::Booster* b) {
        if (!b) return false;
        const double gain = rate * step / std::max(0.01, static_cast<double>(b->Effect()));
        return b->Cost().ToDouble() / gain <= horizon;
    };
    // Held back by the level, spare coins go into experience: speed and experience.
    const bool gated = LevelGated();
    if (pays(money) && press(money, "booster money")) return true;
    if ((gated || pays(speed)) && press(speed, "booster speed")) return true;
    if (exp && (gated || exp->Cost().ToDouble() <= rate * _o.expBoosterSeconds) && press(exp, "booster exp"))
        return true;
    return false;
}

void Sim::Think() {
    // A few actions per look, so a full purse is spent at once.
    for (int i = 0; i < 50; ++i) {
        if (BuyAreas()) continue;
        if (BuyRegion()) continue;
        if (BuildCheapestRoute()) continue;
        const double horizon = Horizon();
        if (UpgradeBestStation(horizon)) continue;
        if (BuyBoosters(horizon)) continue;
        break;
    }
}

bool Sim::DeadEnd(std::string& why) {
    if (Now() < 60) return false;
    // No income: no train runs, and no route that would give one was affordable.
    if (_trains->Count() == 0) {
        why = "no train runs and no route to a train station is affordable (purse " + Gc()->GetCoins().ToString() +
              ")";
        return true;
    }
    // The level allows a region, but none can be offered and no area can be bought, now or later.
    game::Map* map = MapNow();
    if (map->openRegionsCount >= Level() || !game::OpenRegionWidget::Instance()->RegionsButtons().empty()) return false;
    int cheapestArea = -1;
    for (game::BuyMapPartButton* b : _parts->Buttons())
        if (b && b->area() && b->area()->state != game::AreaState::Open)
            cheapestArea = cheapestArea < 0 ? b->Cost() : std::min(cheapestArea, b->Cost());
    if (cheapestArea < 0) return false;  // every area is bought
    auto open = [](const game::Connector* c) { return c && c->Region() && c->Region()->IsOpen(); };
    for (game::Connector* a : _builder->connectors) {
        if (!open(a) || !a->connections.empty()) continue;
        for (const game::NearConnector& n : a->nearConnectors)
            if (open(n.Connector()) && n.Connector()->Color() == a->Color()) return false;  // a key may still come
    }
    if (Gc()->GetKeys() >= cheapestArea) return false;
    why = "no region can be offered and " + std::to_string(Gc()->GetKeys()) + " keys buy no area (cheapest " +
          std::to_string(cheapestArea) + ")";
    return true;
}

void Sim::TakeCheckpoint() {
    const auto& offers = game::OpenRegionWidget::Instance()->RegionsButtons();
    Checkpoint c;
    c.time = Now();
    c.level = Level();
    c.regions = OpenRegions();
    c.areas = OpenAreas();
    c.keys = Gc()->GetKeys();
    c.trains = _trains->Count();
    c.rails = static_cast<int>(_builder->rails.size());
    c.purse = game::CoinConverter::Convert(Gc()->GetCoins());
    c.coinsPerMin = _coins.PerSecond(Now()) * 60;
    c.expPerMin = _exp.PerSecond(Now()) * 60;
    c.coefficient = _builder->PointsCoefficient();
    c.nextRegionPrice = offers.empty() ? std::string("-") : game::CoinConverter::Convert(offers.front()->Cost());
    _checkpoints.push_back(c);
    if (!_o.quiet)
        std::fprintf(stderr, "[%s] level %d, regions %d, areas %d, trains %d, purse %s, %s coins/min\n",
                     Duration(c.time).c_str(), c.level, c.regions, c.areas, c.trains, c.purse.c_str(),
                     Short(c.coinsPerMin).c_str());
}

void Sim::Run() {
    const auto wall0 = std::chrono::steady_clock::now();
    const double end = _o.maxHours * 3600;
    double nextThink = 0;
    while (Now() < end) {
        if (Now() >= nextThink) {
            Think();
            CheckMilestones();
            nextThink = Now() + _o.think;
            std::string why;
            if (_deadEnd.empty() && DeadEnd(why)) {
                _deadEnd = Duration(Now()) + ": " + why;
                break;
            }
            // The log keeps every entry; a long run keeps only the last ones' count.
            if (engine::Log::Entries().size() > 10000) engine::Log::Clear();
        }
        while (_nextCheckpoint < _checkpointTimes.size() && Now() >= _checkpointTimes[_nextCheckpoint]) {
            TakeCheckpoint();
            ++_nextCheckpoint;
        }
        if (OpenRegions() >= _totalRegions) {
            TakeCheckpoint();
            break;
        }
        _engine->Step(_o.step, false);
        ++_frames;
    }
    if (_checkpoints.empty() || _checkpoints.back().time < Now()) TakeCheckpoint();
    _stoppedAt = Now();
    _wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
}

void Sim::FitLevel(int level) {
    // The table is changed in place, before the level it prices is played.
    auto& table = const_cast<game::GameSettings&>(game::GameSettings::Instance()).expirienceEconomics.experienceForLevels;
    if (level < 2 || level >= static_cast<int>(table.size())) return;
    const double now = Now();
    // How the last level went against its plan corrects the estimate of the rate's growth.
    if (_fitPlanned > 0) {
        const double actual = std::max(1.0, now - _fitStart);
        _fitGain = std::clamp(_fitGain * std::pow(_fitPlanned / actual, 0.6), 0.3, 30.0);
    }
    const double duration = std::max(10.0, (WishedMinutes(level + 1) - WishedMinutes(level)) * 60 +
                                               (WishedMinutes(level) * 60 - now) * 0.5);
    const double rate = std::max(_exp.PerSecond(now), 1e-3);
    const double lower = table[level - 1];
    double value = Gc()->GetExp() + rate * _fitGain * duration;
    value = FourDigits(std::clamp(value, lower * 1.55, lower * 2.95));
    table[level] = static_cast<float>(value);
    // The rest of the table keeps rising: 1.9 times per level.
    for (size_t i = static_cast<size_t>(level) + 1; i < table.size(); ++i)
        table[i] = static_cast<float>(FourDigits(table[i - 1] * 1.9));
    _fitPlanned = duration;
    _fitStart = now;
}

void Sim::WriteFittedSettings() const {
    // The shipped file with its level table replaced.
    const std::string path = _o.settings.empty() ? engine::Resources::PathOf("Settings/GameSettings") : _o.settings;
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    const std::string key = "\"experienceForLevels\": [";
    const size_t from = text.find(key);
    const size_t to = from == std::string::npos ? from : text.find(']', from);
    if (to == std::string::npos) {
        std::fprintf(stderr, "economy_sim: no level table in %s\n", path.c_str());
        return;
    }
    const auto& table = game::GameSettings::Instance().expirienceEconomics.experienceForLevels;
    std::string rows = "[\n";
    for (size_t i = 0; i < table.size(); ++i) {
        char buf[32];
        const double v = FourDigits(table[i]);
        if (v < 1e9) std::snprintf(buf, sizeof buf, "%.0f", v);
        else {
            std::snprintf(buf, sizeof buf, "%.4g", v);
            std::string t = buf;
            if (size_t e = t.find("e+"); e != std::string::npos) t.erase(e + 1, 1);
            std::snprintf(buf, sizeof buf, "%s", t.c_str());
        }
        rows += (i % 10 == 0 ? "      " : " ") + std::string(buf) + (i + 1 < table.size() ? "," : "");
        if (i % 10 == 9 || i + 1 == table.size()) rows += "\n";
    }
    rows += "    ]";
    text.replace(from + key.size() - 1, to - (from + key.size() - 1) + 1, rows);
    std::ofstream(_o.fitOut, std::ios::binary) << text;
}

void Sim::WriteLevels(const std::string& path) const {
    std::ofstream out(path);
    out << "level,seconds,exp,exp_per_s,regions\n";
    out.precision(10);
    for (const LevelUp& l : _levels)
        out << l.level << "," << l.time << "," << l.exp << "," << l.expRate << "," << l.regions << "\n";
}

std::string Sim::Report() const {
    std::ostringstream r;
    const game::GameSettings& s = game::GameSettings::Instance();
    r << "## Economy simulation\n\n";
    r << "Settings: " << (_o.settings.empty() ? std::string("shipped content/Settings/GameSettings.json") : _o.settings)
      << "; frame step " << _o.step << " s; decisions every " << _o.think << " s; payback horizon at least "
      << _o.horizon << " s.\n";
    const auto& table = s.expirienceEconomics.experienceForLevels;
    r << "startRegionCost " << s.startRegionCost << ", regionCostMul " << s.regionCostMul
      << "; level table entries 4, 9, 19, 39 (experience to complete levels 4, 9, 19, 39): ";
    for (size_t i : {4u, 9u, 19u, 39u})
        r << (i < table.size() ? Short(table[i]) : std::string("-")) << (i < 39 ? ", " : ".\n\n");
    r << "| Milestone | Game time | Note |\n|---|---|---|\n";
    for (const Milestone& m : _milestones)
        r << "| " << m.name << " | " << (m.time < 0 ? "not reached in " + Duration(_stoppedAt) : Duration(m.time))
          << " | " << m.note << " |\n";
    r << "\nDead end: " << (_deadEnd.empty() ? std::string("none") : _deadEnd) << "\n\n";
    r << "| Time | Level | Regions | Areas | Keys | Trains | Rails | Coef | Purse | Coins/min | Exp/min | Offer price |\n"
      << "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Checkpoint& c : _checkpoints) {
        char coef[16];
        std::snprintf(coef, sizeof coef, "%.2f", c.coefficient);
        r << "| " << Duration(c.time) << " | " << c.level << " | " << c.regions << " | " << c.areas << " | " << c.keys
          << " | " << c.trains << " | " << c.rails << " | " << coef << " | " << c.purse << " | "
          << Short(c.coinsPerMin) << " | " << Short(c.expPerMin) << " | " << c.nextRegionPrice << " |\n";
    }
    r << "\nActions:";
    for (const auto& [k, v] : _actions) r << " " << k << " " << v << ";";
    r << "\nSimulated " << Duration(_stoppedAt) << " in " << _frames << " frames, " << Duration(_wallSeconds)
      << " of wall time.\n";
    r << "\n| Level | Reached at | Exp total | Exp/s then | Regions open |\n|---|---|---|---|---|\n";
    for (const LevelUp& l : _levels)
        r << "| " << l.level << " | " << Duration(l.time) << " | " << Short(l.exp) << " | " << Short(l.expRate) << " | "
          << l.regions << " |\n";
    r << "\nPurchases:\n\n";
    for (const std::string& e : _events) r << "- " << e << "\n";
    return r.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> o = ParseArgs(argc, argv);
    if (!o) return 2;
    engine::Log::SetEcho(false);
    {
        Sim sim(*o);
        if (!sim.Build()) return 1;
        sim.Run();
        const std::string report = sim.Report();
        std::fputs(report.c_str(), stdout);
        if (!o->out.empty()) std::ofstream(o->out) << report;
        if (!o->levelsCsv.empty()) sim.WriteLevels(o->levelsCsv);
        if (!o->fitOut.empty()) sim.WriteFittedSettings();
    }
    return 0;
}
