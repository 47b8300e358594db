/*
 * Reads the static loading state of the save database each frame and shows it as a bar or as an
 * error message.
 */
#include "game/ui/loading_screen.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "game/persistence/user_db_manager.h"
#include "game/ui/localized_text.h"

namespace game {

void LoadingScreen::Refresh() {
    bool failed = UserDBManager::LoadFailed();
    if (progressImage) progressImage->fillAmount = std::clamp(UserDBManager::loadingProgress, 0.f, 1.f);
    // The groups are switched only when the failure state flips. _showingError starts out false,
    // so until a first failure they stay as the scene set them.
    if (failed == _showingError) return;
    _showingError = failed;
    if (progressGroup) progressGroup->SetActive(!failed);
    if (errorGroup) errorGroup->SetActive(failed);
    if (failed && errorText) {
        errorText->values = {"\n" + UserDBManager::DatabasePath()};
        errorText->ApplyLocalizedString();
    }
}

void LoadingScreen::RemapReferences(const engine::CloneMap& map) {
    progressImage = map.Map(progressImage);
    progressGroup = map.Map(progressGroup);
    errorGroup = map.Map(errorGroup);
    errorText = map.Map(errorText);
}

}  // namespace game
