#pragma once
// Localized texts on the engine's UI.
//
// EngineTextField lets the localization write an engine::Text: the text, its automatic
// sizing range and the size the layout picks. LocalizedText is the LocalizedItem placed
// on a UI text object: it finds the text element on its object (a MultilineText first,
// else an engine::Text), drives the item's hooks from the object's lifecycle, and runs a
// requested font-size link check one frame later.
#include <memory>
#include <string>

#include "engine/component.h"
#include "game/localization/localized_item.h"
#include "game/localization/localized_text_field.h"

namespace engine {
class Text;
}

namespace game {

class EngineTextField : public LocalizedTextField {
public:
    explicit EngineTextField(engine::Text* text) : _text(text) {}
    engine::Text* text() const { return _text; }

    void SetText(const std::string& text) override;
    const std::string& Text() const override;
    // With automatic sizing the range's top; otherwise the fixed size.
    float MaxFontSize() const override;
    void SetMaxFontSize(float size) override;
    // The size in canvas units of the last layout (laid out at once when there was none).
    float FontSize() const override;
    void LayoutNow() override;

private:
    engine::Text* _text;
    mutable float _laidOutSize = -1;
};

class LocalizedText : public engine::ComponentT<LocalizedText>, public LocalizedItem {
public:
    LocalizedText() = default;
    // With its text id known before it wakes, the text shows at once.
    explicit LocalizedText(std::string id) { stringId = std::move(id); }
    LocalizedText(const LocalizedText& o);

    void Awake() override { LocalizedItem::Awake(); }
    void OnEnable() override { LocalizedItem::OnEnable(); }
    void Start() override { LocalizedItem::Start(); }
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override { LocalizedItem::OnDisable(); }
    void OnDestroy() override { LocalizedItem::OnDestroy(); }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    LocalizedTextField* FindTextField() override;

private:
    void NoteLinkCheck();
    std::unique_ptr<EngineTextField> _adapter;
    long long _linkCheckSeenAt = -1;  // the frame a pending link check was first seen
};

}  // namespace game
