#pragma once
// The player record (table "User", one record with id 1) and its table.
#include "engine/clock.h"
#include "engine/event.h"
#include "game/core/coins.h"
#include "game/persistence/guarded.h"
#include "game/persistence/writeable_db_table2.h"

namespace game {

class UserRecord final : public WriteableDBRecord {
public:
    bool firstInitDone = false;
    std::string firstInitVersion;
    engine::DateTime tableCreateTime;
    bool isMusic = false;
    bool isSound = false;
    bool isVibration = false;
    std::string language;
    bool isTutorialComplete = false;
    bool isShowRateDialog = false;
    engine::DateTime showRateUsDateTime;
    bool isRateGame = false;
    Coins coinsCount;
    Guarded<double> expCount;
    Guarded<int> level;
    Guarded<int> keyCount;
    bool completeTutorial = false;
    bool completeGDPR = false;
    Guarded<int> gameStage;
    Guarded<int> freeRegionsCount;
    Guarded<int> freeCountryIndex;
    int playTime = 0;
    float expToActualLevel = 0;
    float expToCompleteActualLevel = 0;
    Guarded<int> lastRegionSaveIndex;
    Coins speedBoosterUsedValue;
    Coins moneyBoosterUsedValue;
    Coins expBoosterUsedValue;
    bool expRecalculated = false;
    std::string gameCloseTime;

    static const DBFieldList& Fields();
    std::unique_ptr<DBRecord> Clone() const override { return std::make_unique<UserRecord>(*this); }
};

class UserTable final : public WriteableDBTable2 {
public:
    explicit UserTable(std::shared_ptr<SQLiteDB2> database);

    // The player record: record 1, made (with tableCreateTime = now) and saved when missing.
    UserRecord* Current();
    // count > 0: adds, saves, raises onAddKey then onChangeKeyCount with the new count.
    void AddKey(int count);
    // When 0 < count <= keyCount: subtracts, saves, raises onRemoveKey then
    // onChangeKeyCount and returns true; otherwise changes nothing and returns false.
    bool RemoveKey(int count);
    void DeleteAll() override;
    void OnLoadDataFromDiskComplete(bool reinit) override;

    static engine::Event<int> onAddKey;
    static engine::Event<int> onRemoveKey;
    static engine::Event<int> onChangeKeyCount;

private:
    UserRecord* _currentUser = nullptr;
};

}  // namespace game
