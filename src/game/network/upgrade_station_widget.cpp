/*
 * Fills and runs the upgrade panel for one station at a time. Init stores the station, its price
 * and the purse, listens for coin changes and shows the panel. UpdateState picks the look from
 * stage, coins and video readiness, and runs again on each coin change; it also sets the flag that
 * tells a click whether to pay or play a video. LateUpdate compares the station's present anchor
 * with the one Init stored and hides the panel once they differ.
 */
#include "game/network/upgrade_station_widget.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/core/coin_converter.h"
#include "game/core/game_controller.h"
#include "game/map/map.h"
#include "game/map/region.h"
#include "game/network/connector.h"
#include "game/network/connectors_container.h"
#include "game/services/ads_manager.h"

namespace game {

namespace {

// How far above the station the panel's bottom edge sits, in canvas units.
constexpr float kLift = 40;
// Init writes the same limit as a literal "/3", so the two must change together.
constexpr int kLastStage = 3;

// These helpers skip null pieces, so a layout may leave some of them out.
void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
template <class C>
void Show(C* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void Write(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

// A null station costs 0 and a station without a region counts as open index 0. With no game
// controller, a default calculator gives the price.
Coins GetConnectorUpgradeCost(const Connector* connector) {
    if (!connector) return Coins(0);
    const int openIndex = connector->Region() ? connector->Region()->OpenIndex() : 0;
    if (GameController* gc = GameController::Instance())
        return gc->UpgradeCostCalculator.GetConnectorUpgradeCost(connector->stage, openIndex);
    return UpgradeCostCalculator().GetConnectorUpgradeCost(connector->stage, openIndex);
}

engine::Vec3 UpgradeStationWidget::HandPoint() const {
    return handPointTransform ? handPointTransform->position() : gameObject()->position();
}

bool UpgradeStationWidget::IsShown() const { return gameObject()->activeInHierarchy(); }

// Removing before adding keeps one handler per button when this runs more than once. The builder
// calls it again after creating the buttons; without the removal a click could run its handler
// twice.
void UpgradeStationWidget::Awake() {
    if (button) {
        button->onClick.Remove(this);
        button->onClick.Add(this, [this] { OnUpgradeButtonClicked(); });
    }
    if (closeButton) {
        closeButton->onClick.Remove(this);
        closeButton->onClick.Add(this, [this] { Hide(); });
    }
}

// Projects the station's world position to the screen, then into the panel's anchored coordinates,
// and adds the lift: a station at y 100 gives 140. On false, out is left untouched, so callers
// must check the result before using it.
bool UpgradeStationWidget::AnchorOver(const Connector* station, engine::Vec2& out) const {
    engine::Camera* cam = engine::Camera::main();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!cam || !rect || !station) return false;
    out = rect->AnchoredPositionForScreenPoint(cam->WorldToScreen(station->gameObject()->position()));
    out.y += kLift;
    return true;
}

void UpgradeStationWidget::MoveTo(const Connector* station) {
    engine::Vec2 at;
    if (auto* rect = GetComponent<engine::RectTransform>(); rect && AnchorOver(station, at))
        rect->SetAnchoredPosition(at);
}

// The price and the purse must be stored before UpdateState, which compares them. The object is
// activated last, when its texts and look are already set.
void UpgradeStationWidget::Init(const Coins& coinsCount, Connector* connector) {
    _connector = connector;
    if (!connector) {
        Hide();
        return;
    }
    // Where the station is on screen now: when that changes, the map has moved.
    engine::Vec2 at;
    _startPosition = AnchorOver(connector, at) ? engine::Vec3(at) : transform().localPosition;
    price = GetConnectorUpgradeCost(connector);
    _coinsCount = coinsCount;
    // The panel may be reopened for another station while still shown, so the old subscription
    // goes first; otherwise each coin change could arrive twice.
    GameController::onCoinsChange().Remove(this);
    GameController::onCoinsChange().Add(
        this, [this](const Coins& c, const Coins& d, engine::Vec3 p) { OnCoinsChange(c, d, p); });
    Write(priceText, CoinConverter::Convert(price));
    Write(upgradeCount, std::to_string(connector->stage) + "/3");
    SetTrainsCount(connector);
    UpdateState();
    gameObject()->SetActive(true);
}

void UpgradeStationWidget::SetTrainsCount(Connector* connector) {
    if (!connector) return;
    if (dynamic_cast<Point*>(connector)) {
        Show(trainImage, false);
        Show(coinImage, true);
        // Stage 1 shows 100%, stage 2 shows 150% and stage 3 shows 200%.
        Write(trainsCount, std::to_string(connector->stage * 50 + 50) + "%");
    } else {
        Show(trainImage, true);
        Show(coinImage, false);
        Write(trainsCount, "x" + std::to_string(connector->stage));
    }
}

// Chooses one of four looks: last stage, payable, greyed price or video offer. Coins win over a
// video: when they cover the price, no video is offered.
void UpgradeStationWidget::UpdateState() {
    if (!_connector) return;
    const int s = _connector->stage;
    Show(button, s < kLastStage);
    Show(tmpMaxGrade, s >= kLastStage);
    if (s >= kLastStage) return;

    confirm = _coinsCount >= price;
    for (engine::Image* image : grayObjects)
        if (image) image->material = confirm ? engine::Material::Default : grayMat;
    if (confirm) {
        isFreeUpgradable = false;
        if (button) button->interactable = true;
        SetPayUpgradeState();
        return;
    }
    const Map* map = Map::Instance();
    // A missing map counts as too few regions, so no video is offered then.
    const bool fewRegions = !map || map->openRegionsCount < 2;
    const bool tutorial = isTutorial && isTutorial();
    const AdsManager* ads = AdsManager::Instance();
    if (fewRegions || tutorial || !ads || !ads->IsRewardVideoReady()) {
        // Out of reach and no video to offer: the price shows, greyed, and cannot be
        // pressed (not the video look of an earlier opening).
        isFreeUpgradable = false;
        if (button) button->interactable = false;
        SetPayUpgradeState();
        return;
    }
    isFreeUpgradable = true;
    if (button) button->interactable = true;
    // The loop above greyed these images because the coins fall short, but the video button can be
    // pressed, so the grey is undone. They all get the same material, so checking the first is
    // enough.
    if (!grayObjects.empty() && grayObjects.front() && grayObjects.front()->material != engine::Material::Default)
        for (engine::Image* image : grayObjects)
            if (image) image->material = engine::Material::Default;
    SetFreeUpgradeState();
}

// This and SetFreeUpgradeState are mirror images: each sets both the paid and the video pieces, so
// switching looks leaves nothing of the other behind.
void UpgradeStationWidget::SetPayUpgradeState() {
    if (button) {
        if (auto* bg = button->GetComponent<engine::Image>()) bg->color = payBtnBG;
        button->gameObject()->name = kPayButtonName;
    }
    Show(coinImg, true);
    Show(priceText, true);
    Show(adImg, false);
    Show(freeText, false);
}

void UpgradeStationWidget::SetFreeUpgradeState() {
    if (button) {
        if (auto* bg = button->GetComponent<engine::Image>()) bg->color = freeBtnBG;
        button->gameObject()->name = kVideoButtonName;
    }
    Show(adImg, true);
    Show(freeText, true);
    Show(coinImg, false);
    Show(priceText, false);
}

// Can switch the look while the panel is open: at price 100, a purse going from 90 to 120 makes
// the button payable and withdraws a video offer.
void UpgradeStationWidget::OnCoinsChange(const Coins& count, const Coins&, engine::Vec3) {
    _coinsCount = count;
    UpdateState();
}

// Acts on the mode UpdateState last chose. The panel hides whatever the outcome, even when the
// coins are refused, so a further upgrade starts with a new Init and a new price.
void UpgradeStationWidget::OnUpgradeButtonClicked() {
    Connector* station = _connector;
    if (station && station->stage < kLastStage) {
        if (isFreeUpgradable) {
            if (AdsManager* ads = AdsManager::Instance()) {
                // The reward may come late: the station is looked up again then, and a
                // station that has gone or reached its last stage meanwhile is left alone.
                const int id = station->ID();
                ads->ShowVideo(true, "upgrade_station" + std::to_string(station->stage),
                               [id, station] {
                                   Connector* s = station;
                                   if (id != 0) {
                                       ConnectorsContainer* ids = ConnectorsContainer::Instance();
                                       s = ids ? ids->GetConnector(id) : nullptr;
                                   }
                                   if (s && s->stage < kLastStage) s->UpgradeConnector();
                               },
                               false);
            }
        } else if (GameController* gc = GameController::Instance(); gc && gc->TryRemoveCoins(price)) {
            station->UpgradeConnector();
        }
    }
    Hide();
}

void UpgradeStationWidget::LateUpdate() {
    engine::Vec2 at;
    if (_connector && AnchorOver(_connector, at) && (at - _startPosition.xy()).SqrLength() > 0.1f) Hide();
}

// The station pointer is kept, so CurrentConnector still returns the last station after hiding.
void UpgradeStationWidget::Hide() {
    Unsubscribe();
    gameObject()->SetActive(false);
}

void UpgradeStationWidget::Unsubscribe() { GameController::onCoinsChange().Remove(this); }

void UpgradeStationWidget::OnDisable() { Unsubscribe(); }

// The button handlers capture this widget, so they must go before it does, in case a button
// outlives it.
void UpgradeStationWidget::OnDestroy() {
    Unsubscribe();
    if (button) button->onClick.Remove(this);
    if (closeButton) closeButton->onClick.Remove(this);
}

// Points a cloned widget at its own copies of the pieces instead of the original's. A new pointer
// to a child object must be added here too.
void UpgradeStationWidget::RemapReferences(const engine::CloneMap& m) {
    trainImage = m.Map(trainImage);
    coinImage = m.Map(coinImage);
    handPointTransform = m.Map(handPointTransform);
    trainsCount = m.Map(trainsCount);
    priceText = m.Map(priceText);
    freeText = m.Map(freeText);
    upgradeCount = m.Map(upgradeCount);
    tmpMaxGrade = m.Map(tmpMaxGrade);
    for (auto*& image : grayObjects) image = m.Map(image);
    button = m.Map(button);
    closeButton = m.Map(closeButton);
    coinImg = m.Map(coinImg);
    adImg = m.Map(adImg);
}

}  // namespace game
