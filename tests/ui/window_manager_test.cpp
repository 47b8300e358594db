// The window stack: replacing and overlaying shows, closing the current window, the
// back button, permanent windows, and the manager's start-up with and without a save.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/core/game_settings.h"
#include "game/ui/game_window.h"
#include "game/ui/window_manager.h"
#include "../support/game_world.h"

namespace {

using game::BaseWindow;
using game::WindowManager;

// One list shared by every window class, so the order of hooks across different windows can be
// checked. It outlives a single test and must be cleared between them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// The pointer form of any_cast gives null instead of throwing when the value is empty or not an
// int, so a show without parameters is written as "-".
std::string ParamText(const std::any& a) {
    if (const int* i = std::any_cast<int>(&a)) return std::to_string(*i);
    return "-";
}

// A window that writes its hooks into the journal as "<name> <hook> <param>".
template <class Tag>
class JournalWindow : public engine::ComponentT<JournalWindow<Tag>, BaseWindow> {
public:
    // Showing the main window with 7 writes "Main show 7". Show and activate are told apart
    // because a window that is already current gets only the second.
    void OnWindowShow(std::any p) override { Journal().push_back(Tag::name() + " show " + ParamText(p)); }
    void OnWindowActivate(std::any p) override { Journal().push_back(Tag::name() + " activate " + ParamText(p)); }
    void OnWindowClose() override { Journal().push_back(Tag::name() + " close"); }
};
// The manager finds windows by their class, so each needs a type of its own; the tag makes one
// from the shared template and supplies the name for the journal.
struct MainTag { static std::string name() { return "Main"; } };
struct SettingsTag { static std::string name() { return "Settings"; } };
struct ShopTag { static std::string name() { return "Shop"; } };
struct BannerTag { static std::string name() { return "Banner"; } };
// Never put into a manager's list, so that looking it up fails.
struct UnlistedTag { static std::string name() { return "Unlisted"; } };
using MainWindow = JournalWindow<MainTag>;
using SettingsWindow = JournalWindow<SettingsTag>;
using ShopWindow = JournalWindow<ShopTag>;
using BannerWindow = JournalWindow<BannerTag>;  // permanent
using UnlistedWindow = JournalWindow<UnlistedTag>;

class WindowStackTest : public ::testing::Test {
protected:
    // Init is called directly, without stepping a frame, so the tests work on the stack alone and
    // need no save.
    void SetUp() override {
        Journal().clear();
        engine = std::make_unique<engine::Engine>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        main = Add<MainWindow>(canvas, "Main");
        settings = Add<SettingsWindow>(canvas, "Settings");
        shop = Add<ShopWindow>(canvas, "Shop");
        banner = Add<BannerWindow>(canvas, "Banner");
        // Set before Init, so the manager knows the banner as permanent from the start.
        banner->isPermanent = true;
        manager = engine::GameObject::Create("WindowManager")->AddComponent<WindowManager>();
        // The order matters: a replacing show closes the windows beneath the current one in this
        // order.
        manager->windows = {main, settings, shop, banner};
        WindowManager::Init(manager);
        Journal().clear();
    }
    void TearDown() override { engine.reset(); }

    // Creates a window on an object of its own under the parent. Siblings follow the order of the
    // calls, which the checks of the drawing order build on.
    template <class W>
    W* Add(engine::GameObject* parent, const std::string& name) {
        return engine::GameObject::Create(name, parent)->AddComponent<W>();
    }
    // Looks at the object's own flag, which is the one the manager switches; the state of its
    // parents plays no part.
    static bool Shown(BaseWindow* w) { return w->gameObject()->activeSelf(); }
    // Listed from the bottom up, with the current window last.
    static std::vector<BaseWindow*> Stack() { return WindowManager::OpenedWindows(); }

    std::unique_ptr<engine::Engine> engine;
    MainWindow* main = nullptr;
    SettingsWindow* settings = nullptr;
    ShopWindow* shop = nullptr;
    BannerWindow* banner = nullptr;
    WindowManager* manager = nullptr;
};

// A class is looked up exactly: a listed one gives its window, an unlisted one gives null. Being
// hidden also means that no window is current yet.
TEST_F(WindowStackTest, InitHidesEveryWindowAndFilesItUnderItsClass) {
    for (BaseWindow* w : manager->windows) EXPECT_FALSE(Shown(w)) << w->name();
    EXPECT_EQ(WindowManager::GetWindowInstance<SettingsWindow>(), settings);
    EXPECT_EQ(WindowManager::GetWindowInstance<UnlistedWindow>(), nullptr);
    EXPECT_EQ(WindowManager::CurrentWindow(), nullptr);
    // Hiding a window at start is not closing it: no hook ran.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(WindowStackTest, ReplacingShowStacksTheWindowAndShowsItWithItsParameters) {
    // The first argument says whether the other windows are closed, the second whether permanent
    // ones are closed too, and the third is handed to the window's hook.
    WindowManager::ShowWindow<MainWindow>(true, false, 7);
    EXPECT_TRUE(Shown(main));
    EXPECT_EQ(Stack(), std::vector<BaseWindow*>{main});
    EXPECT_EQ(Journal(), std::vector<std::string>{"Main show 7"});
}

TEST_F(WindowStackTest, ShowingTheCurrentWindowAgainOnlyActivatesIt) {
    WindowManager::ShowWindow<MainWindow>(true, false, 1);
    // With the shop moved to the end, main is not the last sibling, so bringing it to the front
    // again would change its index.
    shop->gameObject()->SetAsLastSibling();
    int index = main->gameObject()->SiblingIndex();
    Journal().clear();

    // The window is already current, so it isn't closed or stacked again; it only receives the new
    // parameter through its activate hook.
    WindowManager::ShowWindow<MainWindow>(true, false, 2);
    EXPECT_EQ(Journal(), std::vector<std::string>{"Main activate 2"});
    EXPECT_EQ(Stack(), std::vector<BaseWindow*>{main});
    EXPECT_EQ(main->gameObject()->SiblingIndex(), index) << "no re-ordering";
    EXPECT_TRUE(Shown(main));
}

TEST_F(WindowStackTest, AnOverlayLeavesTheWindowBeneathUpAndClosingItUncoversThatWindow) {
    WindowManager::ShowWindow<MainWindow>(true, false);
    Journal().clear();
    // Passing false first makes this an overlay: main keeps its place on the stack and stays
    // visible, and settings goes on top as the current window.
    WindowManager::ShowWindow<SettingsWindow>(false, false, 3);
    EXPECT_TRUE(Shown(main));
    EXPECT_TRUE(Shown(settings));
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{main, settings}));
    EXPECT_EQ(WindowManager::OpenedWindowNames(), (std::vector<std::string>{"Main", "Settings"}));
    EXPECT_EQ(WindowManager::CurrentWindow(), settings);
    // Drawn over its siblings.
    EXPECT_EQ(settings->gameObject()->SiblingIndex(),
              static_cast<int>(settings->gameObject()->parent()->ChildCount()) - 1);

    WindowManager::CloseCurrentWindow();
    EXPECT_FALSE(Shown(settings));
    EXPECT_TRUE(Shown(main));
    EXPECT_EQ(WindowManager::CurrentWindow(), main);
    // The game window never stopped being up: it is not shown anew.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Settings show 3", "Settings close"}));

    // The first call closes main, the last window left; the second finds the stack empty and must
    // do nothing.
    WindowManager::CloseCurrentWindow();
    WindowManager::CloseCurrentWindow();  // an empty stack: nothing
    EXPECT_EQ(WindowManager::CurrentWindow(), nullptr);
    EXPECT_FALSE(Shown(main));
}

// The second show finds settings current already, so the stack keeps one entry for it and only the
// activate hook runs. A double entry would need two closes to get rid of the window.
TEST_F(WindowStackTest, OverlayingAWindowAlreadyOnTheStackDoesNotStackItTwice) {
    WindowManager::ShowWindow<MainWindow>(true, false);
    WindowManager::ShowWindow<SettingsWindow>(false, false);
    Journal().clear();
    WindowManager::ShowWindow<SettingsWindow>(false, false, 4);
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{main, settings}));
    EXPECT_EQ(Journal(), std::vector<std::string>{"Settings activate 4"});
}

// A replacing show remembers only the window that was current, not the whole stack. Starting from
// main and settings, the shop leaves a stack of its own, and going back brings up settings alone;
// main stays closed.
TEST_F(WindowStackTest, AReplacingShowClosesTheStackAndBackReturnsToTheWindowItReplaced) {
    WindowManager::ShowWindow<MainWindow>(true, false);
    WindowManager::ShowWindow<SettingsWindow>(false, false);
    Journal().clear();

    WindowManager::ShowWindow<ShopWindow>(true, false, 5);
    EXPECT_EQ(Stack(), std::vector<BaseWindow*>{shop});
    EXPECT_FALSE(Shown(main));
    EXPECT_FALSE(Shown(settings));
    // The current window closes first; then the others in the order of `windows`.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Settings close", "Main close", "Shop show 5"}));

    Journal().clear();
    WindowManager::OnBackButtonClicked();
    EXPECT_EQ(Stack(), std::vector<BaseWindow*>{settings});
    EXPECT_TRUE(Shown(settings));
    EXPECT_FALSE(Shown(shop));
    // The returning window is shown anew, so its show hook runs, here with no int parameter. The
    // window being left closes first.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Shop close", "Settings show -"}));
}

// Only a replacing show gives the back button a window to return to. An overlay replaces nothing,
// so settings stays open and no hook runs.
TEST_F(WindowStackTest, BackBeforeAnyReplacingShowDoesNothing) {
    WindowManager::ShowWindow<SettingsWindow>(false, false);
    Journal().clear();
    WindowManager::OnBackButtonClicked();
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Stack(), std::vector<BaseWindow*>{settings});
}

// Permanent windows are shown and hidden beside the stack, so neither kind of show may put the
// banner on it. Only the force argument lets a replacing show close them.
TEST_F(WindowStackTest, APermanentWindowStaysOffTheStackAndSurvivesReplacingShowsUnlessForced) {
    struct Case {
        const char* how;
        bool closeOther;
    } shows[] = {{"replacing", true}, {"overlay", false}};
    for (const Case& c : shows) {
        SCOPED_TRACE(c.how);
        WindowManager::ShowWindow<BannerWindow>(c.closeOther, false);
        EXPECT_TRUE(Shown(banner));
        for (BaseWindow* w : Stack()) EXPECT_NE(w, banner);
        // Closed directly, since CloseCurrentWindow works on the stack and the banner isn't there.
        // This also leaves it hidden for the next row.
        banner->Close({});
    }

    WindowManager::ShowWindow<BannerWindow>(false, false);
    WindowManager::ShowWindow<MainWindow>(true, false);
    // The second replacing show checks that the banner outlasts a change from one window to
    // another, not just the first show on an empty stack.
    WindowManager::ShowWindow<ShopWindow>(true, false);
    EXPECT_TRUE(Shown(banner)) << "not forced";
    // The only difference from the shows above is the force argument, so that is what closes the
    // banner.
    WindowManager::ShowWindow<MainWindow>(true, true);
    EXPECT_FALSE(Shown(banner)) << "forced";
    EXPECT_EQ(Stack(), std::vector<BaseWindow*>{main});
}

// Init left the shop hidden and nothing has shown it since, so there is nothing to close and
// OnWindowClose must not run.
TEST_F(WindowStackTest, ClosingAnInactiveWindowRunsNoHook) {
    shop->Close({});
    EXPECT_TRUE(Journal().empty());
}

// An overlay of an unknown class logs an error and leaves the stack alone. With a replacing show
// the closing happens all the same, so the player ends up with no window open.
TEST_F(WindowStackTest, AWindowOfAnUnlistedClassIsNotFound) {
    WindowManager::ShowWindow<MainWindow>(true, false);
    // Emptied first, so the message found below must come from this show.
    engine::Log::Clear();
    WindowManager::ShowWindow<UnlistedWindow>(false, false);
    EXPECT_EQ(Stack(), std::vector<BaseWindow*>{main});
    EXPECT_TRUE(engine::Log::Contains("no window of class", engine::LogLevel::Error));

    // A replacing show still closes the others.
    WindowManager::ShowWindow<UnlistedWindow>(true, false);
    EXPECT_FALSE(Shown(main));
    EXPECT_TRUE(Stack().empty());
}

TEST_F(WindowStackTest, StaticCallsFindTheSceneManagerWhenNoneIsRegistered) {
    // The scene is unloaded and built again: the new manager is not registered yet.
    engine::GameObject::Destroy(manager->gameObject());
    // The destruction is carried out by the frame. Main and the shop sit under the canvas, not
    // under the manager, so they survive it; only the registration and the stack must go.
    engine->Step(1.0 / 60);
    EXPECT_EQ(WindowManager::instance, nullptr);
    EXPECT_TRUE(Stack().empty()) << "the stack must not keep windows of a manager that is gone";

    // Neither Init nor a frame follows, so the new manager is in the scene but not registered. The
    // static call has to find it, register it and then show the window from its list.
    auto* again = engine::GameObject::Create("WindowManager2")->AddComponent<WindowManager>();
    again->windows = {main, shop};
    WindowManager::ShowWindow<ShopWindow>(true, false);
    EXPECT_EQ(WindowManager::instance, again);
    EXPECT_EQ(Stack(), std::vector<BaseWindow*>{shop});
}

// The manager's start in the game scene, with the save loaded or not.
class WindowManagerStartTest : public ::testing::Test {
protected:
    // The shop is listed ahead of the game window, so the game window can't come up merely for
    // being first in the list.
    static void BuildGameScene(engine::Scene&) {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        auto* window = engine::GameObject::Create("GameWindow", canvas)->AddComponent<game::GameWindow>();
        auto* other = engine::GameObject::Create("Shop", canvas)->AddComponent<ShopWindow>();
        auto* manager = engine::GameObject::Create("WindowManager")->AddComponent<WindowManager>();
        manager->windows = {other, window};
    }
    // Scene 0 is the start-up scene the player is sent back to, and its mark object shows that it
    // was really built. Scene 1 holds the manager whose start is tested.
    void Register(testsupport::GameWorld& w) {
        w.engine->RegisterScene(0, "Loader", [](engine::Scene&) { engine::GameObject::Create("LoaderMark"); });
        w.engine->RegisterScene(1, "Game", BuildGameScene);
    }
};

// The save is never loaded here. The step lets the manager start in scene 1, notice that, and
// switch to scene 0 without opening a window.
TEST_F(WindowManagerStartTest, WithoutALoadedSaveThePlayerIsSentToTheStartUpScene) {
    testsupport::GameWorld w("ui-redirect");
    Register(w);
    w.engine->LoadScene(1);
    Journal().clear();
    w.Step();
    EXPECT_EQ(w.engine->activeSceneIndex(), 0);
    EXPECT_NE(w.engine->Find("LoaderMark"), nullptr);
    EXPECT_TRUE(WindowManager::OpenedWindows().empty()) << "no window is shown before the save is loaded";
}

TEST_F(WindowManagerStartTest, WithTheSaveLoadedTheGameWindowIsShownAndTheOthersHidden) {
    testsupport::GameWorld w("ui-start");
    ASSERT_TRUE(w.LoadSave());
    // Loading a scene destroys the objects of the old one, so the host of the database is carried
    // over; the save has to be still loaded when the manager starts.
    engine::GameObject::DontDestroyOnLoad(w.engine->Find("DBHost"));
    Register(w);
    w.engine->LoadScene(1);
    w.Step();
    ASSERT_EQ(w.engine->activeSceneIndex(), 1);
    auto* window = w.engine->FindObjectOfType<game::GameWindow>(true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowManager::CurrentWindow(), window);
    // Exactly one entry: the game window is opened once, and the shop, though listed, is neither
    // stacked nor visible.
    EXPECT_EQ(WindowManager::OpenedWindows().size(), 1u);
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_FALSE(w.engine->Find("Canvas/Shop")->activeSelf());
}

}  // namespace
