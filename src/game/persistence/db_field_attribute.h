#pragma once
// The description of one persistent field of a record class: its stored name, the
// tamper-guard flags, and how to read and write the field on a record as text.
#include <functional>
#include <string>
#include <vector>

#include "game/persistence/db_value.h"

namespace game {

class DBRecord;

struct DBFieldAttribute {
    std::string name;
    int intValueOffset = 0;
    bool cheatProtected = false;
    std::string rollbackValue;
    bool serverReport = false;

    DBFieldAttribute() = default;
    DBFieldAttribute(std::string inName, int inIntValueOffset, bool inCheatProtected,
                     std::string inRollbackValue, bool inServerReport)
        : name(std::move(inName)), intValueOffset(inIntValueOffset),
          cheatProtected(inCheatProtected), rollbackValue(std::move(inRollbackValue)),
          serverReport(inServerReport) {}
    DBFieldAttribute(std::string inName, bool inServerReport = false)  // NOLINT
        : name(std::move(inName)), serverReport(inServerReport) {}
};

// How the field is reached on a record: its type name (for messages), and text
// conversions in both directions. `set` returns false when the text does not parse,
// leaving the field as it was.
struct DBFieldAccessor {
    const char* typeName = "";
    std::function<std::string(const DBRecord&)> get;
    std::function<bool(DBRecord&, const std::string&)> set;
};

struct DBFieldInfo {
    DBFieldAccessor info;
    DBFieldAttribute dbFieldAttribute;
    const std::string& Name() const { return dbFieldAttribute.name; }
};

using DBFieldList = std::vector<DBFieldInfo>;

// One entry of a record class's field table: DBField<UserRecord>("level", &UserRecord::level).
template <class R, class T, class M = R>
DBFieldInfo DBField(DBFieldAttribute attribute, T M::*member) {
    DBFieldInfo f;
    f.dbFieldAttribute = std::move(attribute);
    f.info.typeName = DBValue<T>::kTypeName;
    f.info.get = [member](const DBRecord& r) {
        return DBValue<T>::Encode(static_cast<const R&>(r).*member);
    };
    f.info.set = [member](DBRecord& r, const std::string& text) {
        return DBValue<T>::Decode(text, static_cast<R&>(r).*member);
    };
    return f;
}
template <class R, class T, class M = R>
DBFieldInfo DBField(const char* name, T M::*member) {
    return DBField<R, T, M>(DBFieldAttribute(std::string(name)), member);
}

}  // namespace game
