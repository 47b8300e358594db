// Buying regions with coins and areas with keys through the buttons over the map.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/render/draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/core/coin_converter.h"
#include "game/localization/locale_service.h"
#include "game/map/buy_map_part_button.h"
#include "game/map/buy_region_button.h"
#include "game/map/map_view.h"
#include "game/map/map_parts_builder.h"
#include "game/map/map_anchor.h"
#include "game/map/map_parts_widget.h"
#include "game/map/open_region_widget.h"
#include "map_scene_fixture.h"
#include "scenes/script_hooks.h"

using namespace game;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

namespace {

using OfferList = std::vector<std::pair<int, std::string>>;

class BuyWorld : public maptest::MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        GameSettings s = GameSettings::Instance();
        s.startRegionCost = 100;
        s.regionCostMul = 2;
        GameSettings::Override(s);
        // C leads on to E, so a third purchase has something to offer.
        content.areas[0].regions[2].nearRegions = {1, 5};
        // Scripts press engine buttons the way a finger would: only while pressable.
        scenes::RegisterPressHandler("Button", [](engine::GameObject& o) {
            auto* b = o.GetComponent<engine::Button>();
            if (!b) return false;
            if (b->IsInteractable()) b->onClick.Raise();
            return true;
        });
        OpenRegionWidget::TutorialRunning() = nullptr;
    }
    void TearDown() override {
        OpenRegionWidget::TutorialRunning() = nullptr;
        MapWorld::TearDown();
    }

    // The game window's canvas with the purchase widgets, built before the map starts.
    void BuildUi() {
        auto* canvas = engine::GameObject::Create("GameCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto* place = engine::GameObject::Create("MapPartsWidget", canvas);
        place->AddComponent<engine::RectTransform>()->Stretch();
        widget = BuildMapPartsWidgets(place);
        regions = widget->OpenRegionWidget;
    }
    void StartGame() {
        OpenSave();
        BuildUi();
        StartMap();
    }
    void Restart() { StartGame(); }

    void SetLevel(int level) {
        Player()->level = level;
        Player()->Save();
        GameController::onLevelChange().Raise(level);
    }
    void SetCoins(long coins) { GameController::Instance()->SetCoins(Coins(coins)); }
    long PlayerCoins() const { return Player()->coinsCount.ToInt64(); }
    bool Press(const std::string& name) { return scenes::PressButton(*world->engine, name); }

    static OfferList Offers() {
        OfferList out;
        for (const RegionOffer& o : CurrentRegionOffers()) out.emplace_back(o.region, o.price.ToString());
        return out;
    }
    BuyRegionButton* OfferFor(int regionId) const {
        for (const auto* list : {&regions->RegionsButtons(), &regions->FreeRegionsButtons()})
            for (BuyRegionButton* b : *list)
                if (b->region && b->region->ID() == regionId) return b;
        return nullptr;
    }
    BuyMapPartButton* AreaButton(AreaName name) const {
        for (BuyMapPartButton* b : widget->Buttons())
            if (b->area() && b->area()->name == name) return b;
        return nullptr;
    }

    MapPartsWidget* widget = nullptr;
    OpenRegionWidget* regions = nullptr;
};

// ---- offers: gated by level, one shared price ---------------------------------------------

struct GateCase {
    const char* name;
    std::vector<int> opened;  // regions opened for coins after the starting one
    int level;
    OfferList offers;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class OfferGate : public BuyWorld, public ::testing::WithParamInterface<GateCase> {};

TEST_P(OfferGate, NeighboursOfOpenRegionsAtOneDoublingPrice) {
    const GateCase& c = GetParam();
    StartGame();
    ASSERT_THAT(Offers(), IsEmpty()) << "a new player (level 0) sees no offers";
    for (int id : c.opened) R(id)->Open(false);
    ASSERT_EQ(map->openRegionsCount, 1 + static_cast<int>(c.opened.size()));
    SetLevel(c.level);
    EXPECT_THAT(Offers(), ElementsAreArray(c.offers));
    // Every offer shows its price and sits where its region's lock is.
    for (const auto& [id, price] : c.offers) {
        BuyRegionButton* b = OfferFor(id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->gameObject()->name, "BuyRegionButton " + std::to_string(id));
        EXPECT_EQ(b->costText->text, CoinConverter::Convert(*Coins::Parse(price)));
        EXPECT_TRUE(b->gameObject()->activeInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, OfferGate,
    ::testing::Values(GateCase{"LevelOneOnlyTheStart", {}, 1, {}},
                      GateCase{"LevelTwoNeighboursAtStartPrice", {}, 2, {{2, "100"}, {3, "100"}}},
                      GateCase{"SecondRegionDoubles", {2}, 3, {{3, "200"}}},
                      GateCase{"ThirdRegionQuadruples", {2, 3}, 4, {{5, "400"}}},
                      GateCase{"LevelEqualToOpenedShowsNothing", {2, 3}, 3, {}},
                      GateCase{"ClosedNeighbourOfTwoOpenRegionsOnce", {3}, 5, {{2, "200"}, {5, "200"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuyWorld, NoOffersWhileTheTutorialRunsUntilItHandsOver) {
    StartGame();
    bool tutorial = true;
    OpenRegionWidget::TutorialRunning() = [&] { return tutorial; };
    SetLevel(2);
    EXPECT_THAT(Offers(), IsEmpty());
    tutorial = false;
    regions->InitButtons();  // the tutorial's hand-over when it completes
    EXPECT_THAT(Offers(), ElementsAre(Pair(2, "100"), Pair(3, "100")));
}

TEST_F(BuyWorld, ShownOffersAreKeptOnLevelChangeAndFollowThePurse) {
    StartGame();
    SetCoins(50);
    SetLevel(2);
    BuyRegionButton* b = OfferFor(2);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->button->interactable);
    EXPECT_EQ(b->coinImage->material, engine::Material::Grey);

    SetLevel(3);  // offers stay as they are: the same buttons, not a second set
    EXPECT_EQ(OfferFor(2), b);
    EXPECT_EQ(regions->RegionsButtons().size(), 2u);

    GameController::Instance()->AddCoins(Coins(50), {});
    EXPECT_EQ(OfferFor(2), b) << "a richer purse turns the shown buttons pressable, no rebuild";
    EXPECT_TRUE(b->button->interactable);
    EXPECT_EQ(b->coinImage->material, engine::Material::Default);
    ASSERT_TRUE(GameController::Instance()->TryRemoveCoins(Coins(1)));
    EXPECT_FALSE(b->button->interactable);
}

// ---- buying a region ------------------------------------------------------------------------

TEST_F(BuyWorld, BuyingARegionPaysOpensSavesAndRaisesThePrice) {
    StartGame();
    SetLevel(5);
    SetCoins(1000);
    ASSERT_TRUE(Press("BuyRegionButton 2"));

    EXPECT_EQ(PlayerCoins(), 900);
    EXPECT_TRUE(R(2)->IsOpen());
    EXPECT_EQ(R(2)->State(), RegionState::RegionOpened);
    EXPECT_EQ(map->openRegionsCount, 2);
    EXPECT_EQ(R(2)->OpenIndex(), 1);
    EXPECT_THAT(UserDBManager::userRegions->GetOpenRegionsInfo(),
                ElementsAre(OpenRegionInfo{1, 0, false}, OpenRegionInfo{2, 1, false}));
    // New offers around the larger network, at the doubled price; the bought one is back in the pool.
    EXPECT_THAT(Offers(), ElementsAre(Pair(3, "200")));
    EXPECT_EQ(regions->Pool().size(), static_cast<size_t>(OpenRegionWidget::StartCapacity));

    ASSERT_TRUE(Press("BuyRegionButton 3"));
    EXPECT_EQ(PlayerCoins(), 700);
    EXPECT_THAT(Offers(), ElementsAre(Pair(5, "400")));

    // The purse and the opened regions were saved: a restart shows the same offers.
    Restart();
    EXPECT_EQ(PlayerCoins(), 700);
    EXPECT_EQ(map->openRegionsCount, 3);
    EXPECT_THAT(Offers(), ElementsAre(Pair(5, "400")));
    EXPECT_NE(world->engine->FindObjectOfType<BuyRegionButton>(), nullptr);
}

TEST_F(BuyWorld, ARegionIsRefusedWhenThePurseIsShort) {
    StartGame();
    SetLevel(2);
    SetCoins(99);
    BuyRegionButton* b = OfferFor(2);
    ASSERT_NE(b, nullptr);

    EXPECT_TRUE(Press("BuyRegionButton 2"));  // found, but not pressable
    b->OnUnlockButtonClicked();               // and refused even when called directly

    EXPECT_EQ(PlayerCoins(), 99);
    EXPECT_FALSE(R(2)->IsOpen());
    EXPECT_EQ(map->openRegionsCount, 1);
    EXPECT_EQ(UserDBManager::userRegions->GetOpenRegionsInfo().size(), 1u);
    EXPECT_THAT(Offers(), ElementsAre(Pair(2, "100"), Pair(3, "100")));
    EXPECT_EQ(OfferFor(2), b);
}

TEST_F(BuyWorld, AnOpenedRegionIsNeverPaidForTwice) {
    StartGame();
    SetLevel(5);
    SetCoins(1000);
    BuyRegionButton* stale = OfferFor(2);
    ASSERT_NE(stale, nullptr);
    R(2)->Open(false);  // opened some other way while the offer is shown
    stale->OnUnlockButtonClicked();
    EXPECT_EQ(PlayerCoins(), 1000);
    EXPECT_EQ(map->openRegionsCount, 2);
}

TEST_F(BuyWorld, The21stOfferGrowsThePool) {
    // A starting region with 21 closed neighbours.
    game::AreaContent& manhattan = content.areas[0];
    manhattan.regions.resize(1);
    manhattan.regions[0].nearRegions.clear();
    for (int id = 10; id < 31; ++id) {
        manhattan.regions.push_back(maptest::RegionWith(id, "N" + std::to_string(id), {}));
        manhattan.regions[0].nearRegions.push_back(id);
    }
    content.Reindex();
    StartGame();
    ASSERT_EQ(regions->Pool().size(), 20u);

    SetLevel(2);
    ASSERT_EQ(regions->RegionsButtons().size(), 21u);
    EXPECT_EQ(regions->Pool().size(), 21u);
    std::vector<BuyRegionButton*> shown = regions->RegionsButtons();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::unique(shown.begin(), shown.end()), shown.end()) << "every offer has its own button";
    for (int id = 10; id < 31; ++id) {
        BuyRegionButton* b = OfferFor(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->gameObject()->parent(), regions->buttonsParent);
    }

    // Buying one returns every button; the next offers reuse them without growing.
    Player()->level = 3;
    SetCoins(100);
    ASSERT_TRUE(Press("BuyRegionButton 30"));
    EXPECT_EQ(regions->RegionsButtons().size(), 20u);
    EXPECT_EQ(regions->Pool().size(), 21u);
    const auto idle = std::count_if(regions->Pool().begin(), regions->Pool().end(), [&](BuyRegionButton* b) {
        return !b->gameObject()->activeSelf() && b->gameObject()->parent() == regions->poolParent;
    });
    EXPECT_EQ(idle, 1);
}

TEST_F(BuyWorld, ARepeatedMapStartUpReusesThePool) {
    StartGame();
    SetLevel(2);
    ASSERT_EQ(regions->RegionsButtons().size(), 2u);
    map->NewGameClear();  // a new game clears the map and runs its start-up again
    map->Init();
    EXPECT_EQ(regions->Pool().size(), 20u);
    // One button per area not bought; the earlier ones go at the end of the frame.
    EXPECT_EQ(widget->Buttons().size(), 2u);
    world->Step();
    EXPECT_EQ(widget->mapButtonsParent->ChildCount(), 2u);
    EXPECT_THAT(Offers(), ElementsAre(Pair(2, "100"), Pair(3, "100")));
    EXPECT_EQ(std::count_if(regions->Pool().begin(), regions->Pool().end(),
                            [](BuyRegionButton* b) { return b->gameObject()->activeSelf(); }),
              2);
}

// ---- buying an area ---------------------------------------------------------------------------

struct AreaCase {
    const char* name;
    int keys;
    bool bought;
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class AreaButtons : public BuyWorld, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaButtons, BoughtWithEnoughKeysOnly) {
    const AreaCase& c = GetParam();
    StartGame();
    auto areaOffers = [] {
        std::vector<std::pair<AreaName, int>> out;
        for (const AreaOffer& o : CurrentAreaOffers()) out.emplace_back(o.area, o.cost);
        return out;
    };
    ASSERT_THAT(areaOffers(), ElementsAre(Pair(AreaName::Brooklin, 2), Pair(AreaName::Queens, 0)));
    SetLevel(5);
    if (c.keys) UserDBManager::user->AddKey(c.keys);
    BuyMapPartButton* b = AreaButton(AreaName::Brooklin);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->costText->text, "2");
    EXPECT_EQ(b->button->interactable, c.bought);
    EXPECT_EQ(b->coinImage->material, c.bought ? engine::Material::Default : engine::Material::Grey);

    EXPECT_TRUE(Press("BuyMapPartButton Brooklin"));
    b->OnUnlockButtonClicked();  // a second press (or a direct call) never pays twice
    world->Step();

    Area* brooklin = map->GetArea(AreaName::Brooklin);
    EXPECT_EQ(brooklin->state, c.bought ? AreaState::Open : AreaState::Close);
    EXPECT_EQ(static_cast<int>(Player()->keyCount), c.bought ? c.keys - 2 : c.keys);
    if (c.bought) {
        EXPECT_THAT(areaOffers(), ElementsAre(Pair(AreaName::Queens, 0)));
        // The bought area has no open region: all of it is offered beside the neighbours.
        EXPECT_THAT(Offers(), ElementsAre(Pair(2, "100"), Pair(3, "100"), Pair(4, "100")));
    } else {
        EXPECT_THAT(areaOffers(), ElementsAre(Pair(AreaName::Brooklin, 2), Pair(AreaName::Queens, 0)));
        EXPECT_THAT(Offers(), ElementsAre(Pair(2, "100"), Pair(3, "100")));
    }

    // Keys coming in later turn the button pressable.
    if (!c.bought) {
        UserDBManager::user->AddKey(2);
        EXPECT_TRUE(AreaButton(AreaName::Brooklin)->button->interactable);
    }
    Restart();
    EXPECT_EQ(AreaButton(AreaName::Brooklin) == nullptr, c.bought);
}

INSTANTIATE_TEST_SUITE_P(Keys, AreaButtons,
                         ::testing::Values(AreaCase{"EnoughKeys", 2, true}, AreaCase{"OneKeyShort", 1, false},
                                           AreaCase{"NoKeys", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuyWorld, NoAreaButtonsWhileChoosingAFreeAreaUntilOffered) {
    OpenSave();
    Player()->gameStage = 2;
    Player()->Save();
    BuildUi();
    StartMap();
    EXPECT_THAT(CurrentAreaOffers(), IsEmpty());
    for (Area* a : map->areas) a->Init(false);
    widget->InitFree();
    std::vector<std::pair<AreaName, int>> offers;
    for (const AreaOffer& o : CurrentAreaOffers()) offers.emplace_back(o.area, o.cost);
    EXPECT_THAT(offers, ElementsAre(Pair(AreaName::Manhattan, 0), Pair(AreaName::Brooklin, 0),
                                    Pair(AreaName::Queens, 0)));
    EXPECT_TRUE(AreaButton(AreaName::Brooklin)->button->interactable);
}

// ---- free offers ------------------------------------------------------------------------------

TEST_F(BuyWorld, SavedFreeAreaOffersItsRegionsForNothingUntilOneIsTaken) {
    StartGame();
    Player()->freeCountryIndex = static_cast<int>(AreaName::Manhattan);
    Player()->level = 2;
    Player()->coinsCount = Coins(0);
    Player()->Save();
    Restart();

    // The free offers are the area's closed regions; none of them is also offered for coins.
    EXPECT_THAT(Offers(), ElementsAre(Pair(2, "0"), Pair(3, "0"), Pair(5, "0")));
    EXPECT_THAT(regions->RegionsButtons(), IsEmpty());
    BuyRegionButton* b = OfferFor(3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject()->parent(), regions->freeButtonsParent);
    EXPECT_EQ(b->costText->text, LocaleService::Instance().GetString("free"));
    EXPECT_TRUE(b->button->interactable);

    ASSERT_TRUE(Press("BuyRegionButton 3"));
    EXPECT_EQ(PlayerCoins(), 0);
    EXPECT_TRUE(R(3)->IsOpen());
    EXPECT_EQ(map->openRegionsCount, 1) << "a free region does not raise the count";
    EXPECT_EQ(R(3)->OpenIndex(), 0);
    EXPECT_EQ(static_cast<int>(Player()->freeRegionsCount), 1);
    EXPECT_EQ(static_cast<int>(Player()->freeCountryIndex), -1);
    EXPECT_THAT(regions->FreeRegionsButtons(), IsEmpty());
    // Level 2 above one paid region: the neighbours come back as paid offers.
    EXPECT_THAT(Offers(), ElementsAre(Pair(2, "100"), Pair(5, "100")));

    Restart();
    EXPECT_THAT(Offers(), ElementsAre(Pair(2, "100"), Pair(5, "100")));
    EXPECT_TRUE(R(3)->IsOpen());
    EXPECT_EQ(static_cast<int>(Player()->freeRegionsCount), 1);
    EXPECT_THAT(UserDBManager::userRegions->GetOpenRegionsInfo(),
                ElementsAre(OpenRegionInfo{1, 0, false}, OpenRegionInfo{3, 0, true}));
}

TEST_F(BuyWorld, AFreeOfferFollowsTheLanguage) {
    StartGame();
    Player()->freeCountryIndex = static_cast<int>(AreaName::Manhattan);
    Player()->Save();
    Restart();
    BuyRegionButton* b = OfferFor(2);
    ASSERT_NE(b, nullptr);
    LocaleService::Instance().SetLanguage("German");
    EXPECT_EQ(b->costText->text, "Gratis");
    LocaleService::Instance().SetLanguage("Russian");
    EXPECT_EQ(b->costText->text, "Бесплатно");
    LocaleService::Instance().SetLanguage("English");
    EXPECT_EQ(b->costText->text, LocaleService::Instance().GetString("free"));
}

TEST_F(BuyWorld, AFreeAreaNotBoughtOffersNothing) {
    StartGame();
    Player()->freeCountryIndex = static_cast<int>(AreaName::Brooklin);
    Player()->Save();
    Restart();
    EXPECT_THAT(Offers(), IsEmpty());
    EXPECT_FALSE(R(4)->IsOpen());
}

// ---- on the map -------------------------------------------------------------------------------

TEST_F(BuyWorld, ButtonsFollowTheCameraAndATapOnTheLockBuys) {
    engine::Screen::SetSize(engine::Vec2{1080, 1920});
    OpenSave();
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform.localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    BuildUi();
    StartMap();
    SetLevel(2);
    SetCoins(100);
    world->Step();

    auto screenCentre = [](const BuyRegionButton* b) {
        engine::Rect r = b->GetComponent<engine::RectTransform>()->screenRect();
        return engine::Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    auto expectAtLock = [&](const BuyRegionButton* b) {
        const engine::Vec2 want = camera->WorldToScreen(b->region->LockPosition());
        const engine::Vec2 got = screenCentre(b);
        EXPECT_NEAR(got.x, want.x, 0.5f);
        EXPECT_NEAR(got.y, want.y, 0.5f);
    };
    BuyRegionButton* b2 = OfferFor(2);
    BuyRegionButton* b3 = OfferFor(3);
    ASSERT_TRUE(b2 && b3);
    expectAtLock(b2);
    expectAtLock(b3);

    cameraObject->transform.localPosition = {1.5f, -2, -10};
    camera->orthographicSize = 4;
    world->Step();
    expectAtLock(b2);
    expectAtLock(b3);

    // A finger tap where region 3's lock is on screen buys it.
    const engine::Vec2 at = camera->WorldToScreen(R(3)->LockPosition());
    world->engine->InjectEvent({engine::InputEvent::Type::PointerDown, 1, at, 0});
    world->engine->InjectEvent({engine::InputEvent::Type::PointerUp, 1, at, 0});
    world->Step();
    EXPECT_TRUE(R(3)->IsOpen());
    EXPECT_FALSE(R(2)->IsOpen());
    EXPECT_EQ(PlayerCoins(), 0);
    engine::Screen::SetSize(std::nullopt);
}

TEST_F(BuyWorld, AreaButtonsSitAtTheAreaCentre) {
    engine::Screen::SetSize(engine::Vec2{1080, 1920});
    OpenSave();
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 8;
    BuildUi();
    StartMap();
    world->Step();
    for (AreaName name : {AreaName::Brooklin, AreaName::Queens}) {
        BuyMapPartButton* b = AreaButton(name);
        ASSERT_NE(b, nullptr);
        const engine::Vec2 want = camera->WorldToScreen(b->area()->Center());
        const engine::Vec2 got = b->GetComponent<engine::RectTransform>()->screenPivot();
        EXPECT_NEAR(got.x, want.x, 0.5f) << AreaNameText(name);
        EXPECT_NEAR(got.y, want.y, 0.5f) << AreaNameText(name);
    }
    engine::Screen::SetSize(std::nullopt);
}

// ---- zoomed out ---------------------------------------------------------------------------------

// The purchase buttons over a map seen through a camera on a 1080×1920 screen.
class ZoomedBuyWorld : public BuyWorld {
protected:
    void SetUp() override {
        BuyWorld::SetUp();
        engine::Screen::SetSize(engine::Vec2{1080, 1920});
    }
    void TearDown() override {
        engine::Screen::SetSize(std::nullopt);
        BuyWorld::TearDown();
    }
    void StartWithCamera(engine::Vec2 at) {
        OpenSave();
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->transform.localPosition = {at, -10};
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = content.camera.zoomMin;
        BuildUi();
        StartMap();
    }
    void ZoomTo(float size) {
        camera->orthographicSize = size;
        world->Step();
    }
    // What the game's canvas draws now.
    engine::DrawList Drawn() const {
        engine::DrawList list;
        list.width = 1080;
        list.height = 1920;
        world->engine->Find("GameCanvas")->GetComponent<engine::Canvas>()->Draw(list, "English");
        return list;
    }
    static const engine::TextDraw* DrawnText(const engine::DrawList& list, const std::string& text) {
        for (const engine::TextDraw& t : list.texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    static engine::Rect ScreenRect(const engine::Component* c) {
        return c->GetComponent<engine::RectTransform>()->screenRect();
    }
    static bool Shown(const engine::Component* c) { return c->GetComponent<MapAnchor>()->zoomAlpha() > 0; }

    engine::Camera* camera = nullptr;
};

// Zooming out from the closest view to the whole map (the start-up view): the button
// keeps its built size up to the game's settled view, then shrinks with the map (never
// covering more of it than there), its price never drawn too small to read, and is
// gone, taps passing through, before that.
TEST_F(ZoomedBuyWorld, RegionButtonsShrinkWithTheMapThenHide) {
    StartWithCamera({3, 0.5f});
    SetLevel(2);
    world->Step();
    BuyRegionButton* b = OfferFor(3);
    ASSERT_NE(b, nullptr);
    const std::string price = b->costText->text;
    const engine::Vec2 built = b->GetComponent<engine::RectTransform>()->sizeDelta;
    ASSERT_NE(DrawnText(Drawn(), price), nullptr);

    const float settled = content.camera.zoomMin + content.camera.addZoom;
    ZoomTo(settled);
    const float settledMapWidth = ScreenRect(b).w / camera->PixelsPerUnit();
    bool shrank = false, hid = false;
    for (float size = content.camera.zoomMin; size <= content.camera.zoomMax + 0.01f; size += 0.5f) {
        ZoomTo(size);
        SCOPED_TRACE("orthographic size " + std::to_string(size));
        const engine::Rect r = ScreenRect(b);
        const engine::DrawList list = Drawn();
        const engine::TextDraw* text = DrawnText(list, price);
        if (!Shown(b)) {
            hid = true;
            EXPECT_GT(size, settled);
            EXPECT_EQ(text, nullptr) << "a hidden button draws nothing";
            continue;
        }
        EXPECT_FALSE(hid) << "once hidden, zooming further out never shows it again";
        if (size <= settled) EXPECT_NEAR(r.w, built.x, 0.5f) << "the built size up to the settled view";
        else EXPECT_LE(r.w / camera->PixelsPerUnit(), settledMapWidth + 1e-3f) << "shrinks with the map";
        shrank = shrank || r.w < built.x - 1;
        ASSERT_NE(text, nullptr);
        // On a 1080-pixel-wide phone screen the price stays at least a fiftieth of it high.
        EXPECT_GE(text->pixelSize, 1080.f / 50);
    }
    EXPECT_TRUE(shrank);
    EXPECT_TRUE(hid) << "the whole-map view shows no purchase buttons";

    // Hidden, it takes no tap: a finger on the lock does not buy the region.
    SetCoins(1000);
    const engine::Vec2 at = camera->WorldToScreen(R(3)->LockPosition());
    world->engine->InjectEvent({engine::InputEvent::Type::PointerDown, 1, at, 0});
    world->engine->InjectEvent({engine::InputEvent::Type::PointerUp, 1, at, 0});
    world->Step();
    EXPECT_FALSE(R(3)->IsOpen());
    EXPECT_EQ(PlayerCoins(), 1000);

    // Back at the game's view it is there again at its built size.
    ZoomTo(content.camera.zoomMin);
    EXPECT_TRUE(Shown(b));
    EXPECT_NEAR(ScreenRect(b).w, built.x, 0.5f);
}

// A region's padlock steps aside whenever its purchase button is drawn on it, fading
// included (a half-clear button must not show the lock through its price), and is back
// when the zoom hides the button; regions without an offer keep theirs.
TEST_F(ZoomedBuyWorld, ThePadlockStepsAsideWhileItsButtonIsDrawnAtAll) {
    StartWithCamera({3, 0.5f});
    AttachMapViews(map, content);
    SetLevel(2);
    world->Step(2);
    BuyRegionButton* b = OfferFor(3);
    ASSERT_NE(b, nullptr);
    auto lockOf = [&](int region) { return R(region)->gameObject()->GetComponent<RegionView>()->lockIcon; };
    ASSERT_NE(lockOf(3), nullptr);
    bool sawFading = false;
    for (float size = content.camera.zoomMin; size <= content.camera.zoomMax + 0.01f; size += 0.5f) {
        ZoomTo(size);
        world->Step();  // the region follows the button's strength of this zoom
        SCOPED_TRACE("orthographic size " + std::to_string(size));
        const float alpha = b->GetComponent<MapAnchor>()->zoomAlpha();
        sawFading = sawFading || (alpha > 0 && alpha < 1);
        EXPECT_EQ(lockOf(3)->activeSelf(), alpha <= 0);
    }
    EXPECT_TRUE(sawFading) << "the sweep went through the fade";
    for (const Region* r : map->Regions()) {
        if (r->IsOpen() || OfferFor(r->ID())) continue;
        if (engine::GameObject* lock = r->gameObject()->GetComponent<RegionView>()->lockIcon) {
            EXPECT_TRUE(lock->activeSelf()) << "region " << r->ID() << " has no offer on its lock";
        }
    }
}

// The shipped map with every area on offer and the regions next to the open ones offered
// (the board of a player a few levels on): zooming out from the game's settled view to the
// whole map never piles buttons over each other. Two shown buttons overlap only where they
// already do at the settled view, and the whole-map view shows none overlapping.
TEST_F(ZoomedBuyWorld, ZoomingOutNeverPilesButtonsOverEachOther) {
    content = MapContent::LoadFile(std::string(BOROUGHS_SOURCE_DIR) + "/content/Map/map.json");
    const CameraContent cc = content.camera;
    StartWithCamera((cc.boundsMin + cc.boundsMax) * 0.5f);
    SetLevel(5);
    UserDBManager::user->AddKey(2);
    ASSERT_TRUE(Press("BuyMapPartButton Brooklin"));
    world->Step();

    struct Shown_ {
        std::string name;
        engine::Rect rect;
    };
    auto shownButtons = [&] {
        std::vector<Shown_> out;
        for (BuyMapPartButton* b : widget->Buttons())
            if (Shown(b)) out.push_back({b->gameObject()->name, ScreenRect(b)});
        for (const auto* list : {&regions->RegionsButtons(), &regions->FreeRegionsButtons()})
            for (BuyRegionButton* b : *list)
                if (Shown(b)) out.push_back({b->gameObject()->name, ScreenRect(b)});
        return out;
    };
    auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    auto overlapping = [&] {
        Pairs out;
        const std::vector<Shown_> shown = shownButtons();
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                if (overlaps(shown[i].rect, shown[j].rect))
                    out.emplace_back(std::min(shown[i].name, shown[j].name), std::max(shown[i].name, shown[j].name));
        std::sort(out.begin(), out.end());
        return out;
    };

    const float settled = cc.zoomMin + cc.addZoom;
    ZoomTo(settled);
    ASSERT_GE(shownButtons().size(), 6u) << "areas and regions are on offer";
    const Pairs atSettled = overlapping();
    for (float size = settled; size <= cc.zoomMax + 0.01f; size += 1) {
        ZoomTo(size);
        SCOPED_TRACE("orthographic size " + std::to_string(size));
        for (const auto& pair : overlapping())
            EXPECT_TRUE(std::binary_search(atSettled.begin(), atSettled.end(), pair))
                << pair.first << " and " << pair.second << " pile up";
    }
    ZoomTo(cc.zoomMax);
    EXPECT_THAT(overlapping(), IsEmpty());
}

}  // namespace
