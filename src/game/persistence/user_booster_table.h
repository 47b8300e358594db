#pragma once
// Boosters (table "UserBooster"): one record per booster, id = its save index.
#include <optional>

#include "game/core/coins.h"
#include "game/persistence/writeable_db_table2.h"

namespace game {

struct BoosterInfo {
    float effect = 0;  // percent
    Coins cost;        // the next price
    bool operator==(const BoosterInfo&) const = default;
};

class UserBoosterTableRecord final : public WriteableDBRecord {
public:
    float effect = 0;
    Coins cost;

    static const DBFieldList& Fields();
    std::unique_ptr<DBRecord> Clone() const override { return std::make_unique<UserBoosterTableRecord>(*this); }
};

class UserBoosterTable final : public WriteableDBTable2 {
public:
    explicit UserBoosterTable(std::shared_ptr<SQLiteDB2> database);
    // Updates the booster's record, making it when missing; an index below 1 is refused (logged).
    void SaveBooster(int saveIndex, const BoosterInfo& info);
    std::optional<BoosterInfo> LoadBooster(int saveIndex) const;
};

}  // namespace game
