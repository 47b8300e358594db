#pragma once
// Opens a link with the system (the buttons of the settings and terms windows).
#include <string>

#include "engine/component.h"

namespace game {

class OpenUrl : public engine::ComponentT<OpenUrl> {
public:
    // An empty address opens nothing (logged as a warning).
    void OpenURL(const std::string& url);
};

}  // namespace game
