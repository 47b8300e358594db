/*
 * Shows a coin over the map when the purse grows while the widget is visible, reusing hidden
 * FlyCoin copies. BuildFlyCoinsWidget makes the root and the template; Start subscribes to the
 * controller's event and fills the list; OnCoinsChange then steps through the list, places a coin
 * and activates it. A coin hides itself when its flight ends, so its active flag is what tells a
 * free coin from a busy one. The template has to be set before Start, since AddItem makes nothing
 * without it.
 */
#include "game/income/fly_coins_widget.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "game/core/game_controller.h"
#include "game/income/fly_coin.h"

namespace game {

void FlyCoinsWidget::Start() {
    _camera = engine::Camera::main();
    // The widget pointer is the key for adding and removing, and the lambda captures it raw, so
    // OnDestroy has to unsubscribe before the widget is gone.
    GameController::onCoinsChange().Remove(this);
    GameController::onCoinsChange().Add(
        this, [this](const Coins& c, const Coins& d, engine::Vec3 p) { OnCoinsChange(c, d, p); });
    _flyCoinList.reserve(StartCapacity);
    for (int i = 0; i < StartCapacity; ++i) AddItem();
}

void FlyCoinsWidget::OnDestroy() { GameController::onCoinsChange().Remove(this); }

FlyCoin* FlyCoinsWidget::AddItem() {
    if (!coinTemplate) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(*coinTemplate, gameObject());
    copy->SetActive(false);
    auto* coin = copy->GetComponent<FlyCoin>();
    if (!coin) {
        // A copy without a FlyCoin is destroyed and not listed, so the list holds no null entries.
        engine::GameObject::Destroy(copy);
        return nullptr;
    }
    _flyCoinList.push_back(coin);
    return coin;
}

void FlyCoinsWidget::OnCoinsChange(const Coins&, const Coins& delta, engine::Vec3 position) {
    if (delta.Sign() <= 0 || _flyCoinList.empty()) return;  // spending shows no coin
    // Hidden (under another window), the coins stand still and would all look busy:
    // every gain would add one more for good.
    if (!gameObject()->activeInHierarchy()) return;
    // Slots are taken in turn: from -1 the first gain takes slot 0, and with 20 coins slot 19 is
    // followed by slot 0. The empty-list test above keeps the modulo from dividing by zero.
    _index = (_index + 1) % static_cast<int>(_flyCoinList.size());
    if (_flyCoinList[static_cast<size_t>(_index)]->gameObject()->activeSelf()) {
        if (!AddItem()) return;
        // The new coin sits at the end: with 20 listed it gets index 20, and the next gain wraps
        // to 0.
        _index = static_cast<int>(_flyCoinList.size()) - 1;
    }
    FlyCoin* coin = _flyCoinList[static_cast<size_t>(_index)];
    // Place comes before activation because FlyCoin::OnEnable already positions the coin from this
    // point.
    coin->Place(position);
    coin->gameObject()->SetActive(true);
}

namespace {

// Canvas units per unit of the coin's own space (its picture and its rise).
constexpr float kCoinUnit = 24;

engine::Image* Disc(engine::GameObject* parent, const std::string& name, float size, engine::Color color) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, {size, size});
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = 1e4f;  // a disc at any size
    image->raycastTarget = false;
    return image;
}

// The unit scale sits on a child because FlyCoin overwrites its own object's scale to follow the
// zoom. Before that zoom scale, the 2.2 rim is 52.8 canvas units wide and the default rise of
// 3.125 is 75.
std::shared_ptr<engine::GameObject> MakeCoinTemplate() {
    std::shared_ptr<engine::GameObject> coin = engine::GameObject::CreateTemplate("FlyCoin");
    coin->SetActive(false);
    coin->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, {0, 0});
    auto* fly = coin->AddComponent<FlyCoin>();
    engine::GameObject* space = engine::GameObject::Create("CoinSpace", coin.get());
    space->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, {0, 0});
    space->transform.localScale = {kCoinUnit, kCoinUnit, 1};
    engine::Image* rim = Disc(space, "Coin", 2.2f, engine::Color::Hex(0xC98A12));
    Disc(rim->gameObject(), "Face", 1.7f, engine::Color::Hex(0xF7C531));
    Disc(rim->gameObject(), "Shine", 0.7f, engine::Color::Hex(0xFDE58A));
    // Face and Shine are children of the rim, so moving it carries them along, and FlyCoin's
    // search through its children fades all three.
    fly->coinImage = rim;
    return coin;
}

}  // namespace

FlyCoinsWidget* BuildFlyCoinsWidget(engine::GameObject* uiParent) {
    engine::GameObject* root = engine::GameObject::Create("FlyCoinsWidget", uiParent);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* widget = root->AddComponent<FlyCoinsWidget>();
    widget->coinTemplate = MakeCoinTemplate();
    return widget;
}

}  // namespace game
