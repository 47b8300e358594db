#pragma once
// What the localization needs of a UI text element. The engine's text components
// implement it (or an adapter does), so the service and the localized items do not
// depend on the UI code.
#include <string>

namespace game {

class LocalizedTextField {
public:
    virtual ~LocalizedTextField() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual const std::string& Text() const = 0;
    // Automatic sizing: the text shrinks to fit, never above the maximum size.
    virtual float MaxFontSize() const = 0;
    virtual void SetMaxFontSize(float size) = 0;
    // The size the last layout chose.
    virtual float FontSize() const = 0;
    // Lays the text out at once (updates FontSize()).
    virtual void LayoutNow() = 0;
};

}  // namespace game
