/*
 * Joins the localization to the engine's UI with an adapter around an engine text and a component
 * that sits on the text's object. The adapter caches the size of the last layout; changing the
 * text or the maximum size drops it, and FontSize fills it again on demand. The component watches
 * for requested link checks in Update and LateUpdate and runs them from Update.
 */
#include "game/ui/localized_text.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/localization/locale_service.h"
#include "game/ui/multiline_text.h"

namespace game {

void EngineTextField::SetText(const std::string& text) {
    _text->text = text;
    _laidOutSize = -1;
}

const std::string& EngineTextField::Text() const { return _text->text; }

float EngineTextField::MaxFontSize() const { return _text->autoSize ? _text->maxSize : _text->fontSize; }

void EngineTextField::SetMaxFontSize(float size) {
    if (_text->autoSize) _text->maxSize = size;
    else _text->fontSize = size;
    _laidOutSize = -1;
}

float EngineTextField::FontSize() const {
    // A negative size means there is no valid layout. LayoutNow is not const, so the cast lets
    // this getter fill the cache.
    if (_laidOutSize < 0) const_cast<EngineTextField*>(this)->LayoutNow();
    return _laidOutSize;
}

void EngineTextField::LayoutNow() {
    engine::UiFrame f = engine::Canvas::FrameOf(_text->gameObject());
    engine::Rect r = f.ScreenRect();
    // The smaller axis scale counts, without its sign: scales of -2 and 1.5 give 1.5 pixels per
    // unit.
    float ppu = std::min(std::fabs(f.space.kx), std::fabs(f.space.ky));
    std::string language =
        LocaleService::HasInstance() ? LocaleService::Instance().CurrentLanguage() : LocaleService::DefaultLanguage;
    _laidOutSize = _text->ResolveFontSize({r.w, r.h}, ppu, language);
}

// The unique_ptr _adapter cannot be copied, so the constructor is written out. The adapter and
// _linkCheckSeenAt are not taken from the original and start at their defaults.
LocalizedText::LocalizedText(const LocalizedText& o) : ComponentT(o), LocalizedItem(o) {
    // The copy finds its own text element when it wakes.
    textField = nullptr;
    defaultLinkedSizes.clear();
}

LocalizedTextField* LocalizedText::FindTextField() {
    engine::GameObject* o = gameObject();
    if (!o) return nullptr;
    if (auto* multi = o->GetComponent<MultilineText>()) return multi;
    if (auto* text = o->GetComponent<engine::Text>()) {
        // The component owns the adapter. Another call replaces it, which leaves the pointer
        // returned earlier dangling.
        _adapter = std::make_unique<EngineTextField>(text);
        return _adapter.get();
    }
    return nullptr;
}

void LocalizedText::NoteLinkCheck() {
    if (!LinkCheckPending()) {
        // Without this reset, an old frame number would let the next request run without its wait.
        _linkCheckSeenAt = -1;
        return;
    }
    long long frame = static_cast<long long>(engine::Engine::Current().time().frameCount);
    // Only the first sighting counts. A check seen in Update or LateUpdate of frame 10 runs in
    // Update of frame 11.
    if (_linkCheckSeenAt < 0) _linkCheckSeenAt = frame;
}

void LocalizedText::Update() {
    NoteLinkCheck();
    // The check waits one frame after it was asked for, so every linked text has its
    // new string by then.
    if (_linkCheckSeenAt >= 0 &&
        static_cast<long long>(engine::Engine::Current().time().frameCount) > _linkCheckSeenAt) {
        // Cleared before the run, so a check requested during it gets a frame number of its own.
        _linkCheckSeenAt = -1;
        RunPendingLinkCheck();
    }
}

void LocalizedText::LateUpdate() { NoteLinkCheck(); }

void LocalizedText::RemapReferences(const engine::CloneMap& map) {
    // LocalizedItem is the second base and lies at another address than the component, hence the
    // cast to LocalizedText before the lookup and back after it. Items of other kinds keep their
    // pointer.
    for (LocalizedItem*& item : linkedFontSizeItems) {
        // The map knows components by their component address.
        if (auto* text = dynamic_cast<LocalizedText*>(item)) item = static_cast<LocalizedItem*>(map.Map(text));
    }
}

}  // namespace game
