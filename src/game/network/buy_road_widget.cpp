/*
 * Keeps a price tag over a map point and shows whether the purse covers the price. A caller places
 * the tag with SetPosition and then calls Init, which fixes that point, subscribes to purse
 * changes and shows the tag. Each change re-evaluates the static confirm flag and the looks tied
 * to it. Disabling or destroying the widget drops the subscription, so a hidden tag has to be
 * shown through Init again.
 */
#include "game/network/buy_road_widget.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/coin_converter.h"
#include "game/core/game_controller.h"
#include "game/network/world_anchored_ui.h"

namespace game {

engine::GameObject* BuyRoadWidget::Tag() const { return tag ? tag : gameObject(); }

void BuyRoadWidget::SetPosition(engine::Vec3 world) {
    _position = world;
    PlaceOverWorldPoint(Tag(), world);
}

void BuyRoadWidget::Init(const Coins& cost, const Coins& coinsCount) {
    price = cost;
    // LateUpdate follows this copy, so SetPosition has to come before Init; called afterwards, it
    // moves the tag only until the next LateUpdate.
    _startPosition = _position;
    _coinsCount = coinsCount;
    auto& coinsChange = GameController::onCoinsChange();
    // Init can run again while the tag is shown, so the old handler goes first and the purse is
    // followed once.
    coinsChange.Remove(this);
    coinsChange.Add(this, [this](const Coins& count, const Coins& delta, engine::Vec3 position) {
        OnCoinsChange(count, delta, position);
    });
    if (priceText) priceText->text = CoinConverter::Convert(price);
    UpdateState();
    PlaceOverWorldPoint(Tag(), _startPosition);
    gameObject()->SetActive(true);
}

void BuyRoadWidget::UpdateState() {
    // An exact match is enough: a price of 100 is covered by 100 coins but not by 99. The flag is
    // static, so all widgets write the same one.
    confirm = _coinsCount >= price;
    if (priceText) priceText->color = confirm ? confirmColor : rejectColor;
    if (confirmObject) confirmObject->SetActive(confirm);
    if (rejectObject) rejectObject->SetActive(!confirm);
}

void BuyRoadWidget::OnCoinsChange(const Coins& count, const Coins&, engine::Vec3) {
    _coinsCount = count;
    UpdateState();
}

void BuyRoadWidget::Hide() { gameObject()->SetActive(false); }

bool BuyRoadWidget::IsShown() const { return gameObject()->activeSelf(); }

// Placed again every frame so the tag stays over its world point when the view moves.
void BuyRoadWidget::LateUpdate() { PlaceOverWorldPoint(Tag(), _startPosition); }

void BuyRoadWidget::OnDisable() { GameController::onCoinsChange().Remove(this); }

void BuyRoadWidget::OnDestroy() { GameController::onCoinsChange().Remove(this); }

void BuyRoadWidget::RemapReferences(const engine::CloneMap& m) {
    confirmObject = m.Map(confirmObject);
    rejectObject = m.Map(rejectObject);
    priceText = m.Map(priceText);
    tag = m.Map(tag);
}

namespace {

engine::GameObject* Icon(const std::string& name, engine::GameObject* parent, engine::Color color) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetFixed({0, 0.5f}, {72, 72}, {56, 0});
    auto* disc = o->AddComponent<engine::Image>();
    disc->color = color;
    disc->cornerRadius = 36;
    disc->raycastTarget = false;
    engine::GameObject* mark = engine::GameObject::Create("Mark", o);
    mark->AddComponent<engine::RectTransform>()->Stretch();
    auto* t = mark->AddComponent<engine::Text>();
    // The object's name also picks the mark: "Confirm" gets the tick, any other name the cross.
    t->text = name == "Confirm" ? "\u2713" : "\u2715";
    t->fontSize = 48;
    t->bold = true;
    t->color = engine::Color::Hex(0xFFFFFF);
    return o;
}

}  // namespace

BuyRoadWidget* BuildBuyRoadWidget(engine::GameObject* place) {
    auto* widget = place->AddComponent<BuyRoadWidget>();
    engine::GameObject* panel = engine::GameObject::Create("PriceTag", place);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->SetFixed({0.5f, 0.5f}, {330, 100});
    rect->pivot = {0.5f, 0};  // the tag stands on its station
    auto* back = panel->AddComponent<engine::Image>();
    back->color = engine::Color::Hex(0xFFFFFF, 0.96f);
    back->cornerRadius = 50;
    back->raycastTarget = false;

    widget->confirmObject = Icon("Confirm", panel, widget->confirmColor);
    widget->rejectObject = Icon("Reject", panel, widget->rejectColor);

    engine::GameObject* label = engine::GameObject::Create("Price", panel);
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->Stretch();
    // Relative to the stretched panel, so the text box is 330 - 120 = 210 wide and 100 - 16 = 84
    // high; the shift to the right below leaves room for the icon.
    labelRect->sizeDelta = {-120, -16};
    labelRect->SetAnchoredPosition({50, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->autoSize = true;
    text->minSize = 20;
    text->maxSize = 56;
    text->bold = true;
    widget->priceText = text;
    widget->tag = panel;
    place->SetActive(false);
    return widget;
}

}  // namespace game
