#pragma once
// The platform with no display: an offscreen software renderer on a surface, input
// injected by tests and scripts, and a clock that only moves when told to. Runs the
// same, pixel for pixel, every time.
#include <SDL.h>

#include <deque>
#include <memory>
#include <string>

#include "engine/platform.h"
#include "platform/draw_list_renderer.h"
#include "platform/font_service.h"

namespace platform {

class HeadlessPlatform final : public engine::IPlatform {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessPlatform(int width = 1080, int height = 1920);
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // False when the offscreen target could not be made (the reason is logged).
    bool Ok() const { return renderer_ != nullptr; }

    bool IsHeadless() const override { return true; }
    void PollEvents(std::vector<engine::InputEvent>& out) override;
    engine::Vec2 ScreenSize() const override;
    void Render(const engine::DrawList& list) override;
    bool SaveScreenshot(const std::string& path) override;
    engine::ITextMeasurer& Text() override { return fonts_; }
    // Records the link instead of opening it; see LastOpenedURL.
    void OpenURL(const std::string& url) override;
    double RealSeconds() override { return now_; }
    // Moves the clock on to the given time at once (never backwards).
    void WaitUntil(double realSeconds) override;

    // Queued for the next PollEvents.
    void Inject(const engine::InputEvent& event);
    // Moves the clock by the given seconds, or by one frame.
    void Advance(double seconds = kFrameSeconds);
    // Resizes the target (a Resize event is queued).
    void Resize(int width, int height);

    // The pixel at (x, y) of the last frame as 0xAARRGGBB.
    uint32_t Pixel(int x, int y) const;
    SDL_Surface* Surface() const { return surface_; }
    FontService& Fonts() { return fonts_; }
    const std::string& LastOpenedURL() const { return lastURL_; }

private:
    void CreateTarget(int width, int height);
    void DestroyTarget();

    FontService fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
    std::deque<engine::InputEvent> queue_;
    double now_ = 0;
    std::string lastURL_;
    bool videoStarted_ = false;
};

}  // namespace platform
