/*
 * Offers one area for keys and goes away once it is bought. Init ties the button to the area,
 * shows the price and subscribes to the key count; from then on each change of keys runs through
 * OnKeyChange to SetState. A press goes to Area::TryOpen, which does the paying, and the widget is
 * told only of areas that cost something.
 */
#include "game/map/buy_map_part_button.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/map/area.h"
#include "game/map/map_anchor.h"
#include "game/map/map_parts_widget.h"
#include "game/persistence/user_db_manager.h"
#include "game/ui/ui_kit.h"

namespace game {

namespace {
// Without a user record the count is 0, which still leaves a free area pressable, since 0 >= 0.
int PlayerKeys() { return UserDBManager::user ? static_cast<int>(UserDBManager::user->Current()->keyCount) : 0; }
}  // namespace

void BuyMapPartButton::Init(Area* area, MapPartsWidget* mapPartsWidget) {
    _area = area;
    _mapPartsWidget = mapPartsWidget;
    _cost = area ? area->Cost : 0;
    if (costText) costText->text = std::to_string(_cost);
    LayOut();
    if (auto* anchor = GetComponent<MapAnchor>(); anchor && area) anchor->SetWorldPosition(area->Center());
    gameObject()->SetActive(true);

    // Removing first keeps a repeated Init from subscribing twice. The event only tells of later
    // changes, so the present count is passed in by hand afterwards.
    UserTable::onChangeKeyCount.Remove(this);
    UserTable::onChangeKeyCount.Add(this, [this](int keys) { OnKeyChange(keys); });
    OnKeyChange(PlayerKeys());
    if (button) {
        button->onClick.Remove(this);
        button->onClick.Add(this, [this] { OnUnlockButtonClicked(); });
    }
}

// With a price of 3, 2 keys grey the button and 3 enable it. _cost is the price read in Init,
// while TryOpen charges the area's own Cost.
void BuyMapPartButton::OnKeyChange(int keyCount) { SetState(keyCount >= _cost); }

void BuyMapPartButton::SetState(bool state) {
    if (button) button->interactable = state;
    const engine::Material material = state ? engine::Material::Default : grayMat;
    if (coinImage) coinImage->material = material;
    for (engine::Image* part : keyParts)
        if (part) part->material = material;
    if (keyHole) keyHole->stateTint = state || !button ? engine::Color{1, 1, 1, 1} : button->disabledTint;
}

void BuyMapPartButton::LayOut() {
    // The key's tooth reaches past the end of its box: a wider gap keeps it off the number.
    ui::CentreIconAndTextInRow(GetComponent<engine::RectTransform>(), icon, costText, 0.2f);
}

void BuyMapPartButton::OnUnlockButtonClicked() {
    // A bought area is never paid for twice (the button lives until the end of the frame).
    if (!_area || _area->state == AreaState::Open) return;
    bool isFree = false;
    if (!_area->TryOpen(isFree)) return;  // too few keys: the button stays
    // Unsubscribed before the button is disabled, so that a later key change cannot enable it
    // again while it waits to be destroyed.
    UserTable::onChangeKeyCount.Remove(this);
    if (button) button->interactable = false;
    if (!isFree && _mapPartsWidget) _mapPartsWidget->NewRegionsUpdate(_area);
    engine::GameObject::Destroy(gameObject());
}

// The subscription captures this, so it must not outlive the button.
void BuyMapPartButton::OnDestroy() { UserTable::onChangeKeyCount.Remove(this); }

void BuyMapPartButton::RemapReferences(const engine::CloneMap& m) {
    costText = m.Map(costText);
    button = m.Map(button);
    coinImage = m.Map(coinImage);
    for (engine::Image*& part : keyParts) part = m.Map(part);
    keyHole = m.Map(keyHole);
    icon = m.Map(icon);
}

}  // namespace game
