#pragma once
// The device record (table "UserDevice", one record with id 1): the device identifier.
#include "game/persistence/writeable_db_table2.h"

namespace game {

class UserDeviceRecord final : public WriteableDBRecord {
public:
    std::string deviceId;

    static const DBFieldList& Fields();
    std::unique_ptr<DBRecord> Clone() const override { return std::make_unique<UserDeviceRecord>(*this); }
};

class UserDeviceTable final : public WriteableDBTable2 {
public:
    explicit UserDeviceTable(std::shared_ptr<SQLiteDB2> database);
    // Record 1, made and saved when missing.
    UserDeviceRecord* Current();
    void OnLoadDataFromDiskComplete(bool reinit) override;
    void DeleteAll() override;

private:
    UserDeviceRecord* _current = nullptr;
};

}  // namespace game
