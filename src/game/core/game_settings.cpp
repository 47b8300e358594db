/*
 * Turns the JSON settings resource into a GameSettings object and keeps one loaded copy for the
 * whole game. Instance loads the text on first use and hands it to FromJson, which walks the
 * document through Reader and its Obj scopes. A missing optional key leaves the default in place,
 * an unknown key is logged as a warning, and a wrong type or range throws a SettingsError with the
 * field path. Override and Reset replace or drop the shared copy, which ends the life of
 * references handed out earlier.
 */
#include "game/core/game_settings.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"

namespace game {

using nlohmann::json;

namespace {

constexpr const char* kResourcePath = "Settings/GameSettings";
// ReadColors demands exactly this many entries, so a change here must go together with the
// settings file.
constexpr size_t kColorCount = 10;  // one per line colour

// An empty pointer means that nothing is loaded yet. The local static is built on first use, so
// the order of static initialisation does not matter.
std::unique_ptr<GameSettings>& Cached() {
    static std::unique_ptr<GameSettings> cached;
    return cached;
}
// Counts load attempts, failed ones included; Override does not change it.
int g_loadCount = 0;

// The position in this table is the enumerator's value, because both conversions cast between
// index and AreaName. The spelling is also what the settings file must use, so changing a name
// here breaks files that contain it.
const char* const kAreaNames[kAreaCount] = {"Manhattan", "Brooklin", "Queens", "Staten", "Bronx"};

// Returns 0 to 15, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(const std::string& text, engine::Color& out) {
    // Both accepted lengths leave an even number of digits after the '#', so the loop below can
    // read pairs without passing the end.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1, so a six-digit colour is opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Maps a byte to 0..1: "#FF8000" gives 255 / 255 = 1, 128 / 255 = about 0.502 and 0.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    // Written after every digit has passed, so a failed parse leaves the caller's colour as it
    // was.
    out = engine::Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// Walks the settings document, remembering where it is so that every fault names the
// file and the full field path ("costs.baseRoadCost", "colors[3]").
class Reader {
public:
    explicit Reader(const std::string& fileName) : _file(fileName) {}

    // Never returns, which is why callers can go on to use the value right after the check that
    // calls it.
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw SettingsError(_file + ": field '" + field + "' " + what);
    }

    // An object scope: reads its keys and warns about the ones nothing read (typos).
    class Obj {
    public:
        // Keeps references to the reader and the JSON value, so both must outlive the scope.
        Obj(const Reader& r, const json& j, std::string path)
            : _r(r), _j(j), _path(std::move(path)) {}
        ~Obj() noexcept {
            // While an exception unwinds, the keys after the fault have not been read yet and
            // would be reported as unknown, so the warnings are left out.
            if (std::uncaught_exceptions() > 0) return;
            for (auto it = _j.begin(); it != _j.end(); ++it)
                if (!_used.count(it.key()))
                    engine::Log::Warning(_r._file + ": unknown field '" + Path(it.key()) +
                                         "' is ignored");
        }
        // A copy would report the same unknown keys a second time from its own destructor.
        Obj(const Obj&) = delete;
        Obj& operator=(const Obj&) = delete;

        std::string Path(const std::string& key) const {
            // The root scope has an empty path, so its keys stand alone; deeper ones are joined,
            // as "costs" and "baseRoadCost" become "costs.baseRoadCost".
            return _path.empty() ? key : _path + "." + key;
        }
        // The value of `key`, or nullptr when the key is absent.
        const json* Find(const std::string& key) {
            // Marks the key as known. Reading a key past this method would make the destructor
            // warn about a valid field.
            _used.insert(key);
            auto it = _j.find(key);
            return it == _j.end() ? nullptr : &*it;
        }
        const json& Require(const std::string& key) {
            const json* v = Find(key);
            if (!v) _r.Fail(Path(key), "is required");
            return *v;
        }

        // This and the other Read overloads leave the target untouched when the key is absent, so
        // the value it held before acts as the default. A key that is present with the wrong type,
        // null included, is a fault.
        void Read(const std::string& key, std::string& out) {
            if (const json* v = Find(key)) out = _r.String(*v, Path(key));
        }
        void Read(const std::string& key, bool& out) {
            if (const json* v = Find(key)) {
                if (!v->is_boolean()) _r.Fail(Path(key), "must be true or false");
                out = v->get<bool>();
            }
        }
        void Read(const std::string& key, float& out) {
            if (const json* v = Find(key)) out = _r.Float(*v, Path(key));
        }
        void Read(const std::string& key, double& out) {
            if (const json* v = Find(key)) out = _r.Double(*v, Path(key));
        }
        void Read(const std::string& key, int& out) {
            // The limits passed to Integer guarantee that the cast back to int loses nothing.
            if (const json* v = Find(key))
                out = static_cast<int>(_r.Integer(*v, Path(key), std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
        }
        // The width of long depends on the platform, so the accepted range follows it.
        void Read(const std::string& key, long& out) {
            if (const json* v = Find(key))
                out = static_cast<long>(_r.Integer(*v, Path(key),
                                                   std::numeric_limits<long>::min(),
                                                   std::numeric_limits<long>::max()));
        }
        void Read(const std::string& key, AreaName& out) {
            if (const json* v = Find(key)) out = _r.Area(*v, Path(key));
        }
        void Read(const std::string& key, SpriteRef& out) {
            if (const json* v = Find(key)) out = _r.Sprite(*v, Path(key));
        }
        void Read(const std::string& key, MaterialRef& out) {
            if (const json* v = Find(key)) out = _r.Material(*v, Path(key));
        }
        // A nested object: `fill` reads its fields.
        template <class F>
        void Nested(const std::string& key, F&& fill) {
            // Without the key the callback does not run, and the fields it would read keep their
            // defaults.
            if (const json* v = Find(key)) {
                // Lives until the end of this block, so unknown keys of the nested object are
                // reported as soon as the callback returns.
                Obj inner = _r.Object(*v, Path(key));
                fill(inner);
            }
        }

    private:
        const Reader& _r;
        const json& _j;
        std::string _path;
        std::set<std::string> _used;
    };

    Obj Object(const json& j, const std::string& path) const {
        if (!j.is_object()) Fail(path, "must be an object");
        // Built directly in the caller's variable; that is how a type without copy or move can be
        // returned.
        return Obj(*this, j, path);
    }
    const json& Array(const json& j, const std::string& path) const {
        if (!j.is_array()) Fail(path, "must be an array");
        return j;
    }
    std::string String(const json& j, const std::string& path) const {
        if (!j.is_string()) Fail(path, "must be a string");
        return j.get<std::string>();
    }
    double Double(const json& j, const std::string& path) const {
        // Integers count as numbers too, so 5 is accepted where 5.0 is meant.
        if (!j.is_number()) Fail(path, "must be a number");
        double d = j.get<double>();
        if (!std::isfinite(d)) Fail(path, "must be a finite number");
        return d;
    }
    float Float(const json& j, const std::string& path) const {
        double d = Double(j, path);
        // Checked while still a double, because converting a value beyond the float range is
        // undefined; 1e39 is refused here.
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            Fail(path, "is out of range");
        return static_cast<float>(d);
    }
    // Accepts whole numbers from lo to hi, both included. The bound hi must not be negative, since
    // it is cast to unsigned below.
    int64_t Integer(const json& j, const std::string& path, int64_t lo, int64_t hi) const {
        // Goes by how the number is written: 3 passes, 3.0 does not.
        if (!j.is_number_integer()) Fail(path, "must be an integer");
        // The parser stores non-negative integers as unsigned. Comparing in that form stops a
        // value above the int64 range from wrapping to a negative one.
        if (j.is_number_unsigned()) {
            uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(hi)) Fail(path, "is out of range");
            // The lower bound matters here only when it is positive; a negative one cast to
            // unsigned would turn huge and refuse valid values. With lo = 1, a 0 fails on this
            // line.
            if (lo > 0 && u < static_cast<uint64_t>(lo)) Fail(path, "is out of range");
            return static_cast<int64_t>(u);
        }
        // Reached by negative values, which fit int64 as parsed.
        int64_t v = j.get<int64_t>();
        if (v < lo || v > hi) Fail(path, "is out of range");
        return v;
    }
    AreaName Area(const json& j, const std::string& path) const {
        if (!j.is_string()) Fail(path, "must be an area name");
        AreaName a;
        if (!ParseAreaName(j.get<std::string>(), a))
            Fail(path, "names an unknown area '" + j.get<std::string>() + "'");
        return a;
    }
    engine::Color ColorValue(const json& j, const std::string& path) const {
        engine::Color c;
        if (!j.is_string() || !ParseHexColor(j.get<std::string>(), c))
            Fail(path, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return c;
    }
    SpriteRef Sprite(const json& j, const std::string& path) const {
        SpriteRef s;
        // A sprite is written as an object; a missing name keeps the default.
        Obj o = Object(j, path);
        o.Read("name", s.name);
        return s;
    }
    MaterialRef Material(const json& j, const std::string& path) const {
        MaterialRef m;
        Obj o = Object(j, path);
        o.Read("name", m.name);
        // Tint has no Read overload, so it is looked up by hand; Find still marks it as known.
        if (const json* t = o.Find("tint")) m.tint = ColorValue(*t, o.Path("tint"));
        o.Read("grey", m.grey);
        return m;
    }

private:
    std::string _file;
};

// Fills the table with non-negative, strictly rising totals. The list 0, 100, 250 passes, while 0,
// 100, 100 fails at experienceForLevels[2].
void ReadLevelTable(Reader& r, Reader::Obj& exp, std::vector<float>& table) {
    const std::string path = exp.Path("experienceForLevels");
    const json& arr = r.Array(exp.Require("experienceForLevels"), path);
    if (arr.size() < 2) r.Fail(path, "must list at least two levels");
    table.clear();
    table.reserve(arr.size());
    for (size_t i = 0; i < arr.size(); ++i) {
        std::string at = path + "[" + std::to_string(i) + "]";
        // Entries are compared after narrowing to float, so 16777216 followed by 16777217 is
        // refused: both become the same float.
        float v = r.Float(arr[i], at);
        if (v < 0) r.Fail(at, "must not be negative");
        // Level progress divides by the gap between neighbouring entries.
        if (i > 0 && v <= table.back()) r.Fail(at, "must be greater than the entry before it");
        table.push_back(v);
    }
}

void ReadCountriesCost(Reader& r, Reader::Obj& root, std::vector<CountryCost>& out) {
    const json* v = root.Find("countriesCost");
    // Without the key the list keeps its defaults; with it, the entries replace the defaults
    // entirely.
    if (!v) return;
    const std::string path = root.Path("countriesCost");
    const json& arr = r.Array(*v, path);
    out.clear();
    for (size_t i = 0; i < arr.size(); ++i) {
        // Each entry is its own scope, so an unknown key is reported with its index, as in
        // "countriesCost[2].price".
        Reader::Obj entry = r.Object(arr[i], path + "[" + std::to_string(i) + "]");
        CountryCost cc;
        cc.name = r.Area(entry.Require("name"), entry.Path("name"));
        const json& cost = entry.Require("cost");
        // Zero is allowed, a negative cost is not.
        cc.cost = static_cast<int>(r.Integer(cost, entry.Path("cost"), 0,
                                             std::numeric_limits<int>::max()));
        out.push_back(cc);
    }
}

void ReadColors(Reader& r, Reader::Obj& root, std::vector<engine::Color>& out) {
    const std::string path = root.Path("colors");
    const json& arr = r.Array(root.Require("colors"), path);
    // A shorter or longer list is refused, so later code can count on the full set of colours.
    if (arr.size() != kColorCount)
        r.Fail(path, "must list exactly " + std::to_string(kColorCount) + " colours, has " +
                         std::to_string(arr.size()));
    out.clear();
    for (size_t i = 0; i < arr.size(); ++i)
        out.push_back(r.ColorValue(arr[i], path + "[" + std::to_string(i) + "]"));
}

}  // namespace

const char* AreaNameText(AreaName a) {
    int i = static_cast<int>(a);
    // The range check keeps a value cast from an arbitrary integer from reading outside the table.
    return (i >= 0 && i < kAreaCount) ? kAreaNames[i] : "Unknown";
}

// Matches the whole text with its case. On failure it returns false and leaves the output
// untouched.
bool ParseAreaName(const std::string& text, AreaName& out) {
    for (int i = 0; i < kAreaCount; ++i)
        if (text == kAreaNames[i]) {
            out = static_cast<AreaName>(i);
            return true;
        }
    return false;
}

// Builds settings from text alone, without touching the shared copy. The level table, the colours
// and startRegionCost must be present; the other top-level fields fall back to the defaults of a
// fresh GameSettings.
GameSettings GameSettings::FromJson(const std::string& text, const std::string& fileName) {
    // With exceptions off, malformed text gives a discarded value instead of a throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // Parse again with exceptions on to get the position of the fault.
        try {
            json again = json::parse(text);
            (void)again;
        } catch (const json::parse_error& e) {
            throw SettingsError(fileName + ": not valid JSON (" + e.what() + ")");
        }
        throw SettingsError(fileName + ": not valid JSON");
    }
    if (!doc.is_object()) throw SettingsError(fileName + ": the settings must be a JSON object");

    Reader r(fileName);
    GameSettings s;
    // Declared after the document and the reader, so it is destroyed before them; its destructor
    // still needs both to report unknown keys.
    Reader::Obj root = r.Object(doc, "");

    root.Read("emailAddress", s.emailAddress);
    root.Read("emailSubject", s.emailSubject);
    root.Read("emailBody", s.emailBody);
    root.Read("termsUrl", s.termsUrl);
    root.Read("privacyUrl", s.privacyUrl);
    root.Read("agreementUrl", s.agreementUrl);
    root.Nested("goldEconomics", [&](Reader::Obj& o) {
        o.Read("trainIncomeCoefficient", s.goldEconomics.trainIncomeCoefficient);
        o.Read("coinsBonus", s.goldEconomics.coinsBonus);
    });
    {
        // The block ends the scope of the experience object, so its unknown keys are reported
        // before the next fields are read.
        ExperienceEconomics& e = s.expirienceEconomics;
        const json& v = root.Require("expirienceEconomics");
        Reader::Obj o = r.Object(v, "expirienceEconomics");
        ReadLevelTable(r, o, e.experienceForLevels);
        o.Read("maxLevel", e.maxLevel);
        // Tests the stored value, so it covers the default as well as a value from the file.
        if (e.maxLevel < 1) r.Fail(o.Path("maxLevel"), "must be at least 1");
        o.Read("experienceSlowdown", e.experienceSlowdown);
        o.Read("baseExperience", e.baseExperience);
        o.Read("experienceBonus", e.experienceBonus);
        o.Read("trainIncomeCoefficient", e.trainIncomeCoefficient);
        o.Read("coinsBonus", e.coinsBonus);
    }
    root.Nested("costs", [&](Reader::Obj& o) { o.Read("baseRoadCost", s.costs.baseRoadCost); });
    root.Read("startCoins", s.startCoins);
    root.Read("newGamePlusCoins", s.newGamePlusCoins);
    root.Read("trainSpeed", s.trainSpeed);
    root.Read("trainColorMultiply", s.trainColorMultiply);
    root.Read("railMaskSprite", s.railMaskSprite);
    root.Read("railMaskScale", s.railMaskScale);
    root.Read("firstArea", s.firstArea);
    ReadCountriesCost(r, root, s.countriesCost);
    root.Nested("PointsBuildingParametres", [&](Reader::Obj& o) {
        o.Read("pointBackgroundScale", s.PointsBuildingParametres.pointBackgroundScale);
    });
    root.Nested("RailsBuildingParametres", [&](Reader::Obj& o) {
        o.Read("railsBuildSpeed", s.RailsBuildingParametres.railsBuildSpeed);
        o.Read("railDistanceMultiply", s.RailsBuildingParametres.railDistanceMultiply);
    });
    root.Nested("RailsMaskingParametres", [&](Reader::Obj& o) {
        o.Read("railMaskSprite", s.RailsMaskingParametres.railMaskSprite);
        o.Read("railMaskScale", s.RailsMaskingParametres.railMaskScale);
        o.Read("maskingAlpha", s.RailsMaskingParametres.maskingAlpha);
    });
    ReadColors(r, root, s.colors);
    root.Read("colorMultiplyier", s.colorMultiplyier);
    root.Read("fingerReleaseSqrRange", s.fingerReleaseSqrRange);
    {
        const json& v = root.Require("startRegionCost");
        // Must be at least 1, and the range of long sets the upper limit.
        s.startRegionCost = static_cast<long>(
            r.Integer(v, "startRegionCost", 1, std::numeric_limits<long>::max()));
    }
    root.Read("regionCostMul", s.regionCostMul);
    root.Read("roadCostMul", s.roadCostMul);
    root.Read("countryLockMaterial", s.countryLockMaterial);
    root.Read("regionLockMaterial", s.regionLockMaterial);
    root.Read("regionOpenMaterial", s.regionOpenMaterial);
    root.Read("countryLockOrder", s.countryLockOrder);
    root.Read("regionLockOrder", s.regionLockOrder);
    root.Read("regionOpenOrder", s.regionOpenOrder);
    root.Read("firstLevelTwoUpgradeCost", s.firstLevelTwoUpgradeCost);
    root.Read("levelThreeUpgradeCostMultiplyier", s.levelThreeUpgradeCostMultiplyier);
    root.Read("nextStageLevelTwoUpgradeCostMultiplyier", s.nextStageLevelTwoUpgradeCostMultiplyier);
    root.Nested("BoosterParametres", [&](Reader::Obj& o) {
        BoostersParametres& b = s.BoosterParametres;
        o.Read("boosterEffectIncreaseValue", b.boosterEffectIncreaseValue);
        o.Read("speedBoosterEffectIncreaseValue", b.speedBoosterEffectIncreaseValue);
        o.Read("moneyBoosterEffectIncreaseValue", b.moneyBoosterEffectIncreaseValue);
        o.Read("expBoosterEffectIncreaseValue", b.expBoosterEffectIncreaseValue);
    });
    root.Read("boosterStartCost", s.boosterStartCost);
    root.Read("boosterStartEffect", s.boosterStartEffect);
    root.Read("boosterCostMultiplyier", s.boosterCostMultiplyier);
    root.Read("rewardBoosterShowTime", s.rewardBoosterShowTime);
    root.Read("rewardBoosterRestTime", s.rewardBoosterRestTime);
    root.Read("offTutorial", s.offTutorial);
    root.Read("handScaleTime", s.handScaleTime);
    root.Read("handMoveTime", s.handMoveTime);
    root.Read("handWaitTime", s.handWaitTime);
    root.Read("minimalPlayerLevelForBoosters", s.minimalPlayerLevelForBoosters);
    root.Read("rateUsTime", s.rateUsTime);
    root.Read("ageRestrictedUser", s.ageRestrictedUser);

    // Growth factors are exponent bases of prices: below 1 a price would shrink or vanish
    // as the map grows, and a negative one would flip its sign.
    for (auto [key, value] : {std::pair<const char*, int>{"regionCostMul", s.regionCostMul},
                              {"roadCostMul", s.roadCostMul},
                              {"nextStageLevelTwoUpgradeCostMultiplyier",
                               s.nextStageLevelTwoUpgradeCostMultiplyier}})
        if (value < 1) r.Fail(key, "must be at least 1");
    return s;
}

// Loads on the first call and returns the same object afterwards. The reference holds until
// Override or Reset.
const GameSettings& GameSettings::Instance() {
    auto& cached = Cached();
    if (cached) return *cached;
    // Counted before the load, so a failing attempt is included.
    ++g_loadCount;
    const std::string fileName = std::string(kResourcePath) + ".json";
    std::optional<std::string> text = engine::Resources::LoadText(kResourcePath);
    try {
        if (!text)
            throw SettingsError(fileName + ": cannot be read from " +
                                engine::Resources::PathOf(kResourcePath));
        // The assignment happens after FromJson succeeds. When it throws, the cache stays empty
        // and the next call tries again.
        cached = std::make_unique<GameSettings>(FromJson(*text, fileName));
    } catch (const SettingsError& e) {
        // Logged here and then passed on unchanged, so the caller still has to handle the failure.
        engine::Log::Error(e.what());
        throw;
    }
    return *cached;
}

void GameSettings::Override(const GameSettings& settings) {
    // The copy is complete before the old object is destroyed, so passing the current instance
    // itself works. Called before the first Instance, it keeps the file from being read.
    Cached() = std::make_unique<GameSettings>(settings);
}

void GameSettings::Reset() {
    Cached().reset();
    // The next Instance call reads the resource again and counts from 1.
    g_loadCount = 0;
}

int GameSettings::LoadCount() { return g_loadCount; }

int GameSettings::GetCountryCost(AreaName name) const {
    // The first match wins if an area is listed twice; an area that is not listed costs 0.
    for (const CountryCost& c : countriesCost)
        if (c.name == name) return c.cost;
    return 0;
}

}  // namespace game
