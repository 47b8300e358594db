/*
 * Opens a window with a renderer, turns SDL's events into engine input events and presents draw
 * lists. Construction goes in steps, and a failed step logs and returns early, so Ok() tells
 * whether the renderer was reached and the destructor releases just what exists. Positions leave
 * here in drawable pixels, whatever units SDL reports them in. The last draw list is kept so that
 * a screenshot can draw it again.
 */
#include "platform/sdl/sdl_platform.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace platform {

using engine::InputEvent;

SdlPlatform::SdlPlatform(const WindowOptions& options) {
    // A mouse is the finger on the desktop; touches must not come twice as mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("Window: no display available (") + SDL_GetError() +
                           "); run with --headless to play without a window");
        return;
    }
    // Set before the later checks, so the destructor balances the subsystem start even when one of
    // them returns early.
    started_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // These drivers start without an error but show nothing, so they must be turned down by name.
    if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) {
        engine::Log::Error(std::string("Window: the video driver '") + driver +
                           "' has no display; run with --headless to play without a window");
        return;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, std::max(options.width, 1),
                               std::max(options.height, 1), flags);
    if (!window_) {
        engine::Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        return;
    }
    if (!options.software) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, rflags);
        if (!renderer_)
            engine::Log::Warning(std::string("Window: no accelerated renderer (") + SDL_GetError() +
                                 "), drawing in software");
    }
    // Reached both when software was asked for and when the accelerated renderer failed. No vsync
    // flag is passed here.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        engine::Log::Error(std::string("Window: cannot make a renderer: ") + SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<DrawListRenderer>(renderer_, fonts_);
    // Zero point for RealSeconds, which counts from the end of construction.
    start_ = SDL_GetPerformanceCounter();
    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    engine::Log::Info("Window: " + std::string(driver ? driver : "?") + " video, " + RendererName() +
                      " renderer");
}

// The drawer goes first because its textures belong to the renderer, and the renderer goes before
// its window. The quit flags match those given at the start, as SDL counts each subsystem's users.
SdlPlatform::~SdlPlatform() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlPlatform::RendererName() const {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) return info.name;
    return "none";
}

engine::Vec2 SdlPlatform::ScreenSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// On a high-DPI display the drawable has more pixels than the window has units: with a window 540
// wide and a drawable 1080 wide, x = 100 becomes 100 * 1080 / 540 = 200. The max guards against
// dividing by zero.
engine::Vec2 SdlPlatform::ToPixels(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    engine::Vec2 px = ScreenSize();
    return {x * px.x / std::max(ww, 1), y * px.y / std::max(wh, 1)};
}

// Maps SDL's arbitrary finger ids to small ones from 1 up. With fingers 1 and 2 down, lifting the
// first frees 1, and the next finger to land gets 1 again while the other keeps 2. Returns -1 for
// an unknown finger when create is false.
int SdlPlatform::FingerId(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;  // the lowest id no finger holds now
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers_[finger] = id;
    return id;
}

// Drains SDL's queue and appends to out, keeping what it already holds. Events that match no case,
// or that a case rejects, add nothing.
void SdlPlatform::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        InputEvent e;
        switch (ev.type) {
            case SDL_QUIT:
                e.type = InputEvent::Type::Quit;
                out.push_back(e);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events that SDL makes up from touches are dropped, since the finger cases
                // below already report them. Other buttons are ignored.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = ev.type == SDL_MOUSEBUTTONDOWN;
                e.type = mouseDown_ ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
                e.position = ToPixels(ev.button.x, ev.button.y);
                out.push_back(e);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                e.type = InputEvent::Type::PointerMove;
                e.position = ToPixels(ev.motion.x, ev.motion.y);
                out.push_back(e);
                break;
            case SDL_MOUSEWHEEL: {
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                float y = ev.wheel.preciseY;
                // With natural scrolling SDL reports the direction reversed; negating brings both
                // settings to the same sign.
                if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
                // A purely horizontal scroll has no vertical part and is dropped.
                if (y == 0) break;
                int mx = 0, my = 0;
                // The pointer position is asked for separately and is in window units, hence the
                // conversion.
                SDL_GetMouseState(&mx, &my);
                e.type = InputEvent::Type::Wheel;
                e.wheel = y;
                e.position = ToPixels(mx, my);
                out.push_back(e);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a finger landing may take a new id. A move or lift from a finger that was
                // never seen landing gets -1 and is skipped.
                int id = FingerId(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
                if (id < 0) break;
                engine::Vec2 size = ScreenSize();
                e.pointerId = id;
                // SDL gives touch positions as fractions of the window, so 0.5 on a drawable 1080
                // wide is pixel 540. ToPixels would be wrong here, as it expects window units.
                e.position = {ev.tfinger.x * size.x, ev.tfinger.y * size.y};
                e.type = ev.type == SDL_FINGERDOWN   ? InputEvent::Type::PointerDown
                         : ev.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                   : InputEvent::Type::PointerMove;
                // Frees the id for the next finger; the event above already carries it, so the
                // lift still reaches the engine under the right id.
                if (ev.type == SDL_FINGERUP) fingers_.erase(ev.tfinger.fingerId);
                out.push_back(e);
                break;
            }
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    e.type = InputEvent::Type::FocusGained;
                    out.push_back(e);
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    e.type = InputEvent::Type::FocusLost;
                    out.push_back(e);
                } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    e.type = InputEvent::Type::Resize;
                    // Asks the renderer for the size, because the event's own numbers are in
                    // window units and not pixels.
                    e.position = ScreenSize();
                    out.push_back(e);
                }
                break;
            // Mobile systems report going to the background and back as application events; they
            // are passed on as loss and gain of focus, so the engine has one case to handle.
            case SDL_APP_WILLENTERBACKGROUND:
                e.type = InputEvent::Type::FocusLost;
                out.push_back(e);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                e.type = InputEvent::Type::FocusGained;
                out.push_back(e);
                break;
            default:
                break;
        }
    }
}

void SdlPlatform::Render(const engine::DrawList& list) {
    if (!drawer_) return;
    drawer_->Draw(list);
    SDL_RenderPresent(renderer_);
    // A copy, so the caller may change or reuse its list before a screenshot is taken.
    last_ = list;
    hasFrame_ = true;
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
    if (!drawer_ || !hasFrame_) {
        engine::Log::Error("Window: no frame rendered yet to save to " + path);
        return false;
    }
    // Draw the last frame again and read it back before it is presented.
    drawer_->Draw(last_);
    engine::Vec2 size = ScreenSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Same size and pixel format as the read below asks for, so the pixels land in the surface
    // without a further conversion.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // If the surface could not be made, the && keeps its null pointer from being read.
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           shot->pixels, shot->pitch) == 0;
    if (!ok) {
        engine::Log::Error("Window: cannot read the frame for " + path + ": " + SDL_GetError());
    } else if (IMG_SavePNG(shot, path.c_str()) != 0) {
        engine::Log::Error("Window: cannot write " + path + ": " + IMG_GetError());
        ok = false;
    }
    if (shot) SDL_FreeSurface(shot);
    // Done whether or not saving worked, so the frame just redrawn is presented and the window
    // goes on showing the same picture.
    SDL_RenderPresent(renderer_);
    return ok;
}

void SdlPlatform::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        engine::Log::Warning("Cannot open " + url + ": " + SDL_GetError());
}

double SdlPlatform::RealSeconds() {
    // The subtraction is done on whole ticks before converting, which keeps precision even when
    // the counter is very large.
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_;
}

void SdlPlatform::WaitUntil(double realSeconds) {
    // Sleep most of the way, then spin the last millisecond for an even frame rate.
    for (;;) {
        // Measured afresh on each pass, because SDL_Delay may sleep longer than asked. With 4.5 ms
        // left it sleeps (0.0045 - 0.001) * 1000 = 3.5, cut to 3 ms, and the remaining time is
        // passed in zero-length delays that only yield the processor.
        double left = realSeconds - RealSeconds();
        if (left <= 0) return;
        if (left > 0.002)
            SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
        else
            SDL_Delay(0);
    }
}

}  // namespace platform
