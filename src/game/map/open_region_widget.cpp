/*
 * Offers regions for opening through pooled buttons, in two lists: priced offers and free ones.
 * Init fills the pool, subscribes to level changes and restores a saved free offer.
 * OnPlayerLevelChange makes a round of priced offers when the player's level exceeds the number of
 * open regions. UnlockRegion opens the chosen region, withdraws the round and asks for the next.
 * Both lists draw on the same pool, where an inactive button counts as idle.
 */
#include "game/map/open_region_widget.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/core/game_controller.h"
#include "game/core/instance_cache.h"
#include "game/core/upgrade_cost_calculator.h"
#include "game/map/area.h"
#include "game/map/buy_region_button.h"
#include "game/map/map.h"
#include "game/map/region.h"
#include "game/persistence/user_db_manager.h"

namespace game {

namespace {
constexpr const char* kIdleName = "BuyRegionButton";

// Level 0 stands for no user, and it yields no offers, because the count of open regions is never
// below it.
int PlayerLevel() { return UserDBManager::user ? static_cast<int>(UserDBManager::user->Current()->level) : 0; }

bool Contains(const std::vector<Region*>& list, const Region* r) {
    return std::find(list.begin(), list.end(), r) != list.end();
}
}  // namespace

// Returned by reference so that other code can install the check. While it is empty, no tutorial
// is assumed.
std::function<bool()>& OpenRegionWidget::TutorialRunning() {
    static std::function<bool()> running;
    return running;
}

OpenRegionWidget* OpenRegionWidget::Instance() { return InstanceCache<OpenRegionWidget>::Get(true); }

void OpenRegionWidget::OnDestroy() {
    // The handler added in Init captures this widget, so it must go before the widget does.
    GameController::onLevelChange().Remove(this);
    InstanceCache<OpenRegionWidget>::Forget(this);
}

BuyRegionButton* OpenRegionWidget::CreateButton() {
    if (!buttonTemplate) {
        engine::Log::Error("Open region widget has no button template");
        return nullptr;
    }
    engine::GameObject* o = engine::GameObject::Instantiate(*buttonTemplate, poolParent);
    // Inactive is what marks a button as idle, so a new one must be switched off before it joins
    // the pool.
    o->SetActive(false);
    o->name = kIdleName;
    auto* b = o->GetComponent<BuyRegionButton>();
    if (!b) {
        engine::Log::Error("The region button template has no BuyRegionButton");
        engine::GameObject::Destroy(o);
        return nullptr;
    }
    _pool.push_back(b);
    return b;
}

void OpenRegionWidget::Init() {
    // The pool is made once; a later start-up (a new game) reuses it.
    while (_pool.size() < static_cast<size_t>(StartCapacity))
        if (!CreateButton()) break;
    // Removing first keeps a repeated Init from registering the handler twice.
    GameController::onLevelChange().Remove(this);
    GameController::onLevelChange().Add(this, [this](int level) { OnPlayerLevelChange(level); });
    // Offers of an earlier start-up point at a map that has been rebuilt since.
    NewGameClear();

    const int freeIndex = UserDBManager::user ? static_cast<int>(UserDBManager::user->Current()->freeCountryIndex) : -1;
    if (freeIndex != -1) {
        Map* map = Map::Instance();
        Area* area = map && freeIndex >= 0 && freeIndex < kAreaCount ? map->GetArea(static_cast<AreaName>(freeIndex))
                                                                      : nullptr;
        if (area) {
            // This finishes by making the priced offers too, hence the return without calling
            // InitButtons.
            InitFreeButtons(area, true);
            return;
        }
        engine::Log::Warning("Saved free area " + std::to_string(freeIndex) + " is not on the map");
    }
    InitButtons();
}

void OpenRegionWidget::InitButtons() { OnPlayerLevelChange(PlayerLevel()); }

void OpenRegionWidget::OnPlayerLevelChange(int level) {
    Map* map = Map::Instance();
    if (!map) return;
    // One region may be open per level: at level 3 with two open, offers appear; with three open,
    // none do.
    if (map->openRegionsCount >= level) return;
    // The function is tested before it is called, since calling an empty std::function throws.
    if (TutorialRunning() && TutorialRunning()()) return;
    // A round already on show stays as it is, with its price, when another level is gained.
    if (!_regionsButtons.empty()) return;

    std::vector<Region*> candidates;
    // A region next to two open ones is reached twice, so duplicates are dropped here.
    auto add = [&](Region* r) {
        if (IsRegionCanBeOpen(r) && !Contains(candidates, r)) candidates.push_back(r);
    };
    for (Region* open : map->openRegions)
        for (Region* near : open->NearRegions()) {
            if (!near) {
                engine::Log::Error("[1] Near is Null: " + open->gameObject()->name);
                continue;
            }
            add(near);
        }
    // An open area with no open region has no neighbours to grow from within itself, so all its
    // regions become candidates.
    for (Area* area : map->areas)
        if (area->state == AreaState::Open && area->IsAllRegionsClosed())
            for (Region* r : area->Regions()) add(r);
    if (candidates.empty()) return;

    DestroyButtons();
    // The price depends on how many regions are open, not on which one is chosen, so the whole
    // round shares it.
    const Coins price = UpgradeCostCalculator().GetRegionCost(map->openRegionsCount);
    for (Region* r : candidates) {
        BuyRegionButton* b = GetButtonFromPool(buttonsParent);
        if (!b) return;
        b->Init(r, price, this);
        b->gameObject()->name = "BuyRegionButton " + std::to_string(r->ID());
        _regionsButtons.push_back(b);
    }
}

void OpenRegionWidget::UnlockRegion(BuyRegionButton* buyRegionButton, bool isFree) {
    // Taken from the button now, because returning buttons to the pool below resets them.
    Region* region = buyRegionButton ? buyRegionButton->region : nullptr;
    if (!region) return;
    if (isFree && UserDBManager::user) {
        UserRecord* u = UserDBManager::user->Current();
        u->freeRegionsCount = u->freeRegionsCount + 1;
        u->Save();
    }
    region->Open(isFree);
    // The old round has to be gone before OnPlayerLevelChange runs, which returns at once while
    // any priced button exists.
    DestroyButtons();
    // Taking one free region ends the whole free offer, including its saved index. A paid purchase
    // leaves the free buttons standing.
    if (isFree) {
        SaveFreeCountryIndex(nullptr);
        DestroyFreeButtons();
    }
    OnPlayerLevelChange(PlayerLevel());
}

void OpenRegionWidget::InitFreeButtons(Area* newCountry, bool /*startInit: always a start-up*/) {
    if (!newCountry) return;
    // Saved before any button is made, so that Init can bring the offer back after a restart.
    SaveFreeCountryIndex(newCountry);
    for (Region* r : newCountry->Regions()) {
        // Only a region that can still be opened: an open one would count twice, one of
        // an area not bought would show stations the network does not know.
        if (r->IsOpen() || r->InLockArea() || IsFreeButtonForThisRegionCreated(r)) continue;
        BuyRegionButton* b = GetButtonFromPool(freeButtonsParent);
        if (!b) break;
        b->Init(r, Coins(0), this);
        b->gameObject()->name = "BuyRegionButton " + std::to_string(r->ID());
        _freeRegionsButtons.push_back(b);
    }
    // Comes last because IsRegionCanBeOpen leaves out regions that have a free button; made
    // earlier, priced offers could cover the same regions.
    InitButtons();
}

BuyRegionButton* OpenRegionWidget::GetButtonFromPool(engine::GameObject* newParent) {
    BuyRegionButton* idle = nullptr;
    // Takes the first inactive button and makes another when all are in use, so the pool can
    // outgrow StartCapacity. Code that deactivates a button still on offer would make it look idle
    // here.
    for (BuyRegionButton* b : _pool)
        if (!b->gameObject()->activeSelf()) {
            idle = b;
            break;
        }
    if (!idle) idle = CreateButton();
    if (!idle) return nullptr;
    engine::GameObject* o = idle->gameObject();
    o->SetParent(newParent, false);
    o->transform.localScale = {1, 1, 1};
    o->SetActive(true);
    return idle;
}

// Undoes GetButtonFromPool. The caller must already have taken the button off its list, as nothing
// here does that.
void OpenRegionWidget::ReturnButtonToPool(BuyRegionButton* button) {
    if (!button) return;
    button->ResetButton();
    engine::GameObject* o = button->gameObject();
    o->SetActive(false);
    o->SetParent(poolParent, false);
    o->name = kIdleName;
}

void OpenRegionWidget::DestroyButtons() {
    std::vector<BuyRegionButton*> shown;
    // Swapping empties the member list before any button is reset, so nothing that runs meanwhile
    // finds a half-returned round. The buttons are pooled again, not destroyed.
    shown.swap(_regionsButtons);
    for (BuyRegionButton* b : shown) ReturnButtonToPool(b);
}

void OpenRegionWidget::DestroyFreeButtons() {
    std::vector<BuyRegionButton*> shown;
    shown.swap(_freeRegionsButtons);
    for (BuyRegionButton* b : shown) ReturnButtonToPool(b);
}

bool OpenRegionWidget::IsRegionCanBeOpen(const Region* reg) const {
    return reg && !reg->IsOpen() && !reg->InLockArea() && !IsFreeButtonForThisRegionCreated(reg);
}

bool OpenRegionWidget::IsFreeButtonForThisRegionCreated(const Region* region) const {
    return std::any_of(_freeRegionsButtons.begin(), _freeRegionsButtons.end(),
                       [region](const BuyRegionButton* b) { return b->region == region; });
}

void OpenRegionWidget::SaveFreeCountryIndex(const Area* country) {
    if (!UserDBManager::user) return;
    UserRecord* u = UserDBManager::user->Current();
    // The area is stored as its AreaName number, so renumbering that enum would change what
    // existing saves mean. Null stores -1, which Init reads as no free offer.
    u->freeCountryIndex = country ? static_cast<int>(country->name) : -1;
    u->Save();
}

// Clears only the buttons. The saved free index is untouched, which lets Init call this and then
// restore the offer from it.
void OpenRegionWidget::NewGameClear() {
    DestroyButtons();
    DestroyFreeButtons();
}

void OpenRegionWidget::RemapReferences(const engine::CloneMap& m) {
    buttonsParent = m.Map(buttonsParent);
    freeButtonsParent = m.Map(freeButtonsParent);
    poolParent = m.Map(poolParent);
    buttonTemplate = m.Map(buttonTemplate);
    // The lists are remapped in place, so a button that is both pooled and on offer must map to
    // the same copy in each.
    for (auto*& b : _pool) b = m.Map(b);
    for (auto*& b : _regionsButtons) b = m.Map(b);
    for (auto*& b : _freeRegionsButtons) b = m.Map(b);
}

std::vector<RegionOffer> CurrentRegionOffers() {
    std::vector<RegionOffer> out;
    OpenRegionWidget* w = OpenRegionWidget::Instance();
    if (!w) return out;
    // Priced offers come first, then free ones, which Init gave a cost of zero coins.
    for (const auto* list : {&w->RegionsButtons(), &w->FreeRegionsButtons()})
        for (const BuyRegionButton* b : *list)
            if (b->region) out.push_back({b->region->ID(), b->Cost()});
    return out;
}

}  // namespace game
