#include "scenes/render_setup.h"

#include "engine/world/render_pass.h"
#include "game/localization/locale_service.h"

namespace scenes {

void InstallRenderer(engine::Engine& engine) {
    // Added before the render pass exists, so it runs before the pass draws: the texts
    // are shaped with the fonts of the language in use.
    static const int key = 0;
    engine.RemoveSystems(&key);
    engine.AddSystem(engine::Phase::Render, &key, [] {
        if (game::LocaleService::HasInstance())
            engine::RenderPass::Get().language = game::LocaleService::Instance().CurrentLanguage();
    });
    (void)engine::RenderPass::Get();
}

}  // namespace scenes
