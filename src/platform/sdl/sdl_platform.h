#pragma once
// The desktop window: SDL video, an accelerated vsync renderer (software when there is
// none), mouse and touch as pointers, focus and resize events, system links.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "engine/platform.h"
#include "platform/draw_list_renderer.h"
#include "platform/font_service.h"
#include "platform/platform_factory.h"

namespace platform {

class SdlPlatform final : public engine::IPlatform {
public:
    explicit SdlPlatform(const WindowOptions& options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // False when the window or its renderer could not be made (the reason is logged).
    bool Ok() const { return renderer_ != nullptr; }

    bool IsHeadless() const override { return false; }
    void PollEvents(std::vector<engine::InputEvent>& out) override;
    engine::Vec2 ScreenSize() const override;
    void Render(const engine::DrawList& list) override;
    bool SaveScreenshot(const std::string& path) override;
    engine::ITextMeasurer& Text() override { return fonts_; }
    void OpenURL(const std::string& url) override;
    double RealSeconds() override;
    void WaitUntil(double realSeconds) override;

    std::string RendererName() const;

private:
    engine::Vec2 ToPixels(int x, int y) const;  // window units to drawable pixels
    int FingerId(SDL_FingerID finger, bool create);

    FontService fonts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
    engine::DrawList last_;  // redrawn for a screenshot: the back buffer is gone after present
    bool hasFrame_ = false;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    Uint64 start_ = 0;
    double frequency_ = 1;
    bool started_ = false;
};

}  // namespace platform
