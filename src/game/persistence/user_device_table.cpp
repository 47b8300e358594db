/*
 * Maintains a single device record and fills in its identifier on the first load. Current finds or
 * creates the record and caches the pointer for later calls.
 */
#include "game/persistence/user_device_table.h"

#include "engine/application.h"
#include "engine/clock.h"

namespace game {

const DBFieldList& UserDeviceRecord::Fields() {
    static const DBFieldList fields =
        WithId({DBField<UserDeviceRecord>("deviceId", &UserDeviceRecord::deviceId)});
    return fields;
}

UserDeviceTable::UserDeviceTable(std::shared_ptr<SQLiteDB2> database)
    : WriteableDBTable2(std::move(database), "UserDevice",
                        DBRowType::Of<UserDeviceRecord>("UserDeviceRecord"), true) {
    // Called from this body because a virtual call made during base construction would not reach
    // the override below.
    LoadDataFromDisk();
}

UserDeviceRecord* UserDeviceTable::Current() {
    if (_current) return _current;
    _current = GetObjectById<UserDeviceRecord>(1);
    if (!_current) {
        _current = MakeNewObject<UserDeviceRecord>();
        _current->Save();
    }
    return _current;
}

void UserDeviceTable::OnLoadDataFromDiskComplete(bool) {
    UserDeviceRecord* device = Current();
    // An identifier already in the save is kept; only an empty one is filled in.
    if (!device->deviceId.empty()) return;
    device->deviceId = engine::Application::DeviceUniqueIdentifier();
    device->Save();
}

void UserDeviceTable::DeleteAll() {
    WriteableDBTable2::DeleteAll();
    // The cached record belonged to the deleted data, so the next Current must look it up again.
    _current = nullptr;
}

}  // namespace game
