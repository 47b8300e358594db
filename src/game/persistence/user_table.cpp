/*
 * Holds the single player record, gives it starting values on the first load and manages the key
 * count. Loading ends in OnLoadDataFromDiskComplete, which obtains the record through Current and
 * sets defaults only once. Key changes go through AddKey and RemoveKey, which save first and then
 * notify subscribers through static events.
 */
#include "game/persistence/user_table.h"

#include "engine/application.h"
#include "game/core/game_settings.h"

namespace game {

engine::Event<int> UserTable::onAddKey;
engine::Event<int> UserTable::onRemoveKey;
engine::Event<int> UserTable::onChangeKeyCount;

const DBFieldList& UserRecord::Fields() {
    using R = UserRecord;
    // The fields declared as Guarded are the ones registered with an explicit DBFieldAttribute;
    // the others give just a name. A new member needs an entry here as well as in the class.
    static const DBFieldList fields = WithId({
        DBField<R>("firstInitDone", &R::firstInitDone),
        DBField<R>("firstInitVersion", &R::firstInitVersion),
        DBField<R>("tableCreateTime", &R::tableCreateTime),
        DBField<R>("isMusic", &R::isMusic),
        DBField<R>("isSound", &R::isSound),
        DBField<R>("isVibration", &R::isVibration),
        DBField<R>("language", &R::language),
        DBField<R>("isTutorialComplete", &R::isTutorialComplete),
        DBField<R>("isShowRateDialog", &R::isShowRateDialog),
        DBField<R>("showRateUsDateTime", &R::showRateUsDateTime),
        DBField<R>("isRateGame", &R::isRateGame),
        DBField<R>("coinsCount", &R::coinsCount),
        DBField<R>(DBFieldAttribute("expCount", 0, true, "", false), &R::expCount),
        DBField<R>(DBFieldAttribute("level", 0, true, "", false), &R::level),
        DBField<R>(DBFieldAttribute("keyCount", 0, true, "", false), &R::keyCount),
        DBField<R>("completeTutorial", &R::completeTutorial),
        DBField<R>("completeGDPR", &R::completeGDPR),
        DBField<R>(DBFieldAttribute("gameStage", 0, true, "", false), &R::gameStage),
        DBField<R>(DBFieldAttribute("freeRegionsCount", 0, true, "", false), &R::freeRegionsCount),
        DBField<R>(DBFieldAttribute("freeCountryIndex", 0, true, "", false), &R::freeCountryIndex),
        DBField<R>("playTime", &R::playTime),
        DBField<R>("expToActualLevel", &R::expToActualLevel),
        DBField<R>("expToCompleteActualLevel", &R::expToCompleteActualLevel),
        DBField<R>(DBFieldAttribute("lastRegionSaveIndex", 0, true, "", false), &R::lastRegionSaveIndex),
        DBField<R>("speedBoosterUsedValue", &R::speedBoosterUsedValue),
        DBField<R>("moneyBoosterUsedValue", &R::moneyBoosterUsedValue),
        DBField<R>("expBoosterUsedValue", &R::expBoosterUsedValue),
        DBField<R>("expRecalculated", &R::expRecalculated),
        DBField<R>("gameCloseTime", &R::gameCloseTime),
    });
    return fields;
}

UserTable::UserTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "User", DBRowType::Of<UserRecord>("UserRecord"), true) {
    // By the time this body runs, _currentUser has been set to null, so the load-complete hook can
    // call Current during construction.
    LoadDataFromDisk();
}

// The pointer is cached after the first lookup, so callers share and change the same record; their
// changes reach the file only through Save.
UserRecord* UserTable::Current() {
    if (_currentUser) return _currentUser;
    _currentUser = GetObjectById<UserRecord>(1);
    if (!_currentUser) {
        _currentUser = MakeNewObject<UserRecord>();
        // Set only when the record is created, so later loads keep the first creation time.
        _currentUser->tableCreateTime = engine::Clock::Now();
        _currentUser->Save();
    }
    return _currentUser;
}

void UserTable::OnLoadDataFromDiskComplete(bool) {
    UserRecord* user = Current();
    // The flag is saved together with the defaults below. On later loads this return keeps the
    // player's coins, sound and language choices from being overwritten.
    if (user->firstInitDone) return;
    user->coinsCount = Coins(GameSettings::Instance().startCoins);
    // Set explicitly because the starting value is -1, not 0.
    user->freeCountryIndex = -1;
    user->firstInitDone = true;
    user->firstInitVersion = engine::Application::Version();
    user->isSound = true;
    user->isVibration = true;
    user->isMusic = true;
    user->language = engine::Application::SystemLanguage();
    user->expRecalculated = true;
    user->Save();
}

void UserTable::AddKey(int count) {
    // Zero and negative counts leave without saving or raising events.
    if (count <= 0) return;
    UserRecord* user = Current();
    user->keyCount += count;
    user->Save();
    // Raised after the save with the new total, not the amount added: with 2 keys, AddKey(3) sends
    // 5 to both events.
    onAddKey.Raise(user->keyCount);
    onChangeKeyCount.Raise(user->keyCount);
}

bool UserTable::RemoveKey(int count) {
    UserRecord* user = Current();
    // The first test also keeps a negative count from adding keys through the subtraction. With 2
    // keys, RemoveKey(3) returns false, while RemoveKey(2) leaves 0 and returns true.
    if (count <= 0 || user->keyCount < count) return false;
    user->keyCount -= count;
    user->Save();
    onRemoveKey.Raise(user->keyCount);
    onChangeKeyCount.Raise(user->keyCount);
    return true;
}

void UserTable::DeleteAll() {
    WriteableDBTable2::DeleteAll();
    // Without this, Current would keep returning the pointer to the deleted record instead of
    // making a new one.
    _currentUser = nullptr;
}

}  // namespace game
