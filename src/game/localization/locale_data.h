#pragma once
#include <string>

namespace game {

// One text of a language table.
struct LocaleData {
    std::string LocaleId;
    std::string Text;

    std::string ToString() const { return "[id=" + LocaleId + ", Text=" + Text + "]"; }
};

}  // namespace game
