#include "scenes/render_setup.h"

#include <algorithm>

#include "engine/game_object.h"
#include "game/localization/locale_service.h"
#include "scenes/screen_view.h"

namespace scenes {
namespace {

struct Renderer {
    engine::DrawList list;
};

}  // namespace

void InstallRenderer(engine::Engine& engine) {
    auto renderer = std::make_shared<Renderer>();
    engine.AddSystem(engine::Phase::Render, renderer.get(), [renderer] {
        engine::Engine& e = engine::Engine::Current();
        engine::IPlatform* p = e.platform();
        if (!p) return;
        engine::Vec2 size = p->ScreenSize();
        engine::DrawList& list = renderer->list;
        list.Clear();
        list.width = static_cast<int>(size.x);
        list.height = static_cast<int>(size.y);
        list.clearColor = engine::Color::Hex(0xCFE3EE);
        if (game::LocaleService::HasInstance())
            list.language = game::LocaleService::Instance().CurrentLanguage();
        ScreenFrame frame{&list, size, std::min(size.x / 1080.f, size.y / 1920.f)};
        for (ScreenView* v : e.FindObjectsOfType<ScreenView>())
            if (v->isActiveAndEnabled()) v->Draw(frame);
        p->Render(list);
    });
}

}  // namespace scenes
