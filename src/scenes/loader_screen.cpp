#include "scenes/loader_screen.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "game/ui/canvas_fitter.h"
#include "game/ui/loading_screen.h"
#include "game/ui/localized_text.h"
#include "game/ui/multiline_text.h"
#include "game/ui/ui_kit.h"

namespace scenes {

using namespace game::ui;
using engine::Color;

// The loader: the game's sign and name on a dark ground, a bar that follows the
// loading of the save, or the reason the save could not be read.
void BuildLoaderScreen() {
    engine::GameObject* root = engine::GameObject::Create("LoaderScreen");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<game::CanvasFitter>();
    auto* screen = root->AddComponent<game::LoadingScreen>();
    Paint(Fill("Background", root), kNight);

    const engine::Vec2 mid{0.5f, 0.5f};
    // A small metro sign: a ring in the first line's colour.
    engine::GameObject* sign = Rect("Sign", root, mid, {220, 220}, {0, 420});
    Paint(sign, kPaper, 110);
    Paint(Rect("Ring", sign, mid, {200, 200}), kGreen, 100);
    Paint(Rect("Hole", sign, mid, {140, 140}), kPaper, 70);
    Label(Rect("Title", root, mid, {1000, 140}, {0, 160}), "Metro Boroughs", 96, kPaper);

    engine::GameObject* progress = Rect("Progress", root, mid, {1000, 200}, {0, -60});
    engine::GameObject* bar = Rect("Bar", progress, {0.5f, 1}, {720, 36}, {0, -18});
    Paint(bar, Color::Hex(0x3D5269), 18);
    engine::Image* fill = Paint(Fill("Fill", bar), kGold, 18);
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0;
    engine::GameObject* caption = Rect("Loading", progress, {0.5f, 1}, {1000, 80}, {0, -100});
    Label(caption, "", 48, Color::Hex(0xC9D6E2), false);
    caption->AddComponent<game::LocalizedText>("loading");

    engine::GameObject* error = Rect("SaveError", root, {0.5f, 0.5f}, {1000, 600}, {0, 30}, {0.5f, 1});
    auto* message = error->AddComponent<game::MultilineText>();
    message->fontSize = 48;
    message->color = Color::Hex(0xFFB4A8);
    auto* errorText = error->AddComponent<game::LocalizedText>("save_read_error");
    error->SetActive(false);

    screen->progressImage = fill;
    screen->progressGroup = progress;
    screen->errorGroup = error;
    screen->errorText = errorText;
}

}  // namespace scenes
