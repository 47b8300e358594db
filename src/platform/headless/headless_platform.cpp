/*
 * Draws each frame into an offscreen ARGB surface through SDL's software renderer and reads pixels
 * and screenshots straight from that memory. Surface, renderer and drawer are made and torn down
 * together, both at construction and on a resize. Input waits in a queue until the next poll, and
 * time is a plain number that moves forward only by explicit calls, so a run does not depend on
 * the machine's speed.
 */
#include "platform/headless/headless_platform.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/log.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform(int width, int height) {
    // Never reach for a display or a sound card, whatever the environment says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // SDL would turn Ctrl-C and SIGTERM into a quit event that a headless run never reads,
    // leaving it unstoppable; without SDL's handlers the signals end the process as usual
    // (every save is already committed).
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    // When video is already running, videoStarted_ stays false and the destructor leaves that
    // subsystem to its owner. A failed start is only a warning, since the software renderer draws
    // into a surface and needs no window.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!videoStarted_)
            engine::Log::Warning(std::string("Headless: SDL video did not start: ") + SDL_GetError());
    }
    CreateTarget(width, height);
}

HeadlessPlatform::~HeadlessPlatform() {
    DestroyTarget();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Stops at the first failure, leaving later members null: Ok() tests renderer_ and Render tests
// drawer_. Sizes below 1 are raised, so 0 by 500 becomes 1 by 500.
void HeadlessPlatform::CreateTarget(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        engine::Log::Error(std::string("Headless: cannot make the offscreen surface: ") + SDL_GetError());
        return;
    }
    // Opaque black, so a screenshot or Pixel call before the first Render reads defined memory.
    SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 0, 0, 0, 255));
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        engine::Log::Error(std::string("Headless: cannot make the software renderer: ") + SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<DrawListRenderer>(renderer_, fonts_);
}

// Goes from user to used: drawer, renderer, then the surface the renderer draws into. Nulling the
// pointers lets CreateTarget fail afterwards without leaving stale ones.
void HeadlessPlatform::DestroyTarget() {
    drawer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void HeadlessPlatform::PollEvents(std::vector<engine::InputEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

engine::Vec2 HeadlessPlatform::ScreenSize() const {
    if (!surface_) return {};
    return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

void HeadlessPlatform::Render(const engine::DrawList& list) {
    if (!drawer_) return;
    drawer_->Draw(list);
    SDL_RenderPresent(renderer_);  // the software renderer flushes its queue into the surface
}

bool HeadlessPlatform::SaveScreenshot(const std::string& path) {
    if (!surface_) {
        engine::Log::Error("Headless: no frame to save to " + path);
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        engine::Log::Error("Headless: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

void HeadlessPlatform::OpenURL(const std::string& url) {
    lastURL_ = url;
    engine::Log::Info("Open URL " + url);
}

void HeadlessPlatform::WaitUntil(double realSeconds) {
    // A time already passed changes nothing: at 2.0, waiting until 1.5 leaves the clock at 2.0.
    if (realSeconds > now_) now_ = realSeconds;
}

void HeadlessPlatform::Inject(const engine::InputEvent& event) { queue_.push_back(event); }

void HeadlessPlatform::Advance(double seconds) {
    if (seconds > 0) now_ += seconds;
}

// The old frame is lost and any pointer taken from Surface() is dead after this. The event carries
// the size really made, after clamping.
void HeadlessPlatform::Resize(int width, int height) {
    DestroyTarget();
    CreateTarget(width, height);
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::Resize;
    e.position = ScreenSize();
    queue_.push_back(e);
}

uint32_t HeadlessPlatform::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // The pitch counts bytes, so the row is found on a byte pointer before indexing 32-bit pixels.
    // With a pitch of 4320, pixel (10, 2) lies at byte 2 * 4320 + 10 * 4 = 8680.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x];
}

}  // namespace platform
