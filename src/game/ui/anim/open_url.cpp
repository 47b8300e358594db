/*
 * Hands a non-empty address to the application layer and stops early on an empty one.
 */
#include "game/ui/anim/open_url.h"

#include "engine/application.h"
#include "engine/log.h"

namespace game {

void OpenUrl::OpenURL(const std::string& url) {
    if (url.empty()) {
        engine::Log::Warning("Open URL: no address");
        return;
    }
    engine::Application::OpenURL(url);
}

}  // namespace game
