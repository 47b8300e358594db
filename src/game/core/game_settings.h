#pragma once
// Every tunable of the game, loaded once from the content file Settings/GameSettings.
// Field names follow the content file's keys exactly.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math.h"

namespace game {

enum class AreaName { Manhattan = 0, Brooklin = 1, Queens = 2, Staten = 3, Bronx = 4 };
constexpr int kAreaCount = 5;
const char* AreaNameText(AreaName a);
bool ParseAreaName(const std::string& text, AreaName& out);

struct GoldEconomics {
    double trainIncomeCoefficient = 0.04;
    float coinsBonus = 15.3f;
};

struct ExperienceEconomics {
    std::vector<float> experienceForLevels;
    int maxLevel = 100;
    float experienceSlowdown = 0.9942f;
    int baseExperience = 1013;
    int experienceBonus = 1490;
    double trainIncomeCoefficient = 0.04;
    float coinsBonus = 15.3f;
};

struct Costs {
    float baseRoadCost = 11;
};

struct CountryCost {
    AreaName name = AreaName::Manhattan;
    int cost = 0;
};

struct PointsBuildParametres {
    float pointBackgroundScale = 0.5f;
};

struct RailsBuildingParametres {
    float railsBuildSpeed = 10;
    float railDistanceMultiply = 0.9f;
};

// A picture reference: the name of a procedural shape the renderer knows.
struct SpriteRef {
    std::string name;
};

// A material reference: how a surface is tinted (colour factor, grey-out).
struct MaterialRef {
    std::string name;
    engine::Color tint{1, 1, 1, 1};
    bool grey = false;
};

struct RailsMaskingParametres {
    SpriteRef railMaskSprite;
    float railMaskScale = 0.7f;
    float maskingAlpha = 0.5f;
};

struct BoostersParametres {
    float boosterEffectIncreaseValue = 5;
    float speedBoosterEffectIncreaseValue = 5;
    float moneyBoosterEffectIncreaseValue = 5;
    float expBoosterEffectIncreaseValue = 5;
};

struct GameSettings {
    std::string emailAddress;
    std::string emailSubject;
    std::string emailBody;
    std::string termsUrl;
    std::string privacyUrl;
    std::string agreementUrl;
    GoldEconomics goldEconomics;
    ExperienceEconomics expirienceEconomics;
    Costs costs;
    long startCoins = 50;
    long newGamePlusCoins = 150;
    float trainSpeed = 1;
    float trainColorMultiply = 1;
    SpriteRef railMaskSprite;
    float railMaskScale = 1;
    AreaName firstArea = AreaName::Manhattan;
    std::vector<CountryCost> countriesCost;
    PointsBuildParametres PointsBuildingParametres;
    ::game::RailsBuildingParametres RailsBuildingParametres;
    ::game::RailsMaskingParametres RailsMaskingParametres;
    std::vector<engine::Color> colors;
    float colorMultiplyier = 0.75f;
    float fingerReleaseSqrRange = 1.5f;
    long startRegionCost = 0;
    int regionCostMul = 2;
    int roadCostMul = 2;
    MaterialRef countryLockMaterial;
    MaterialRef regionLockMaterial;
    MaterialRef regionOpenMaterial;
    int countryLockOrder = 1;
    int regionLockOrder = 1;
    int regionOpenOrder = 0;
    int firstLevelTwoUpgradeCost = 150;
    float levelThreeUpgradeCostMultiplyier = 1.5f;
    int nextStageLevelTwoUpgradeCostMultiplyier = 2;
    BoostersParametres BoosterParametres;
    int boosterStartCost = 1000;
    int boosterStartEffect = 100;
    int boosterCostMultiplyier = 2;
    float rewardBoosterShowTime = 15;
    float rewardBoosterRestTime = 10;
    bool offTutorial = false;
    float handScaleTime = 0.75f;
    float handMoveTime = 1;
    float handWaitTime = 0.5f;
    int minimalPlayerLevelForBoosters = 3;
    float rateUsTime = 360;
    bool ageRestrictedUser = false;

    // On first use loads "Settings/GameSettings" and caches it. A content fault is
    // logged with the file and field and throws SettingsError (the game cannot start
    // without its settings).
    static const GameSettings& Instance();
    // Parses settings text; throws SettingsError naming `fileName` and the field.
    static GameSettings FromJson(const std::string& text, const std::string& fileName);
    // Replaces the cached instance (tests); Reset() makes the next Instance() load again.
    static void Override(const GameSettings& settings);
    static void Reset();
    // How many times the resource was loaded (tests check that it happens once).
    static int LoadCount();

    // The key price of an area; 0 when countriesCost does not list it.
    int GetCountryCost(AreaName name) const;
};

struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace game
