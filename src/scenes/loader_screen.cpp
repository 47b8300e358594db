#include "scenes/loader_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/shapes.h"
#include "game/localization/locale_service.h"
#include "game/persistence/user_db_manager.h"
#include "scenes/screen_view.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Shapes;

// Splits a text at spaces into lines of about `width` characters (texts without spaces,
// such as Japanese, stay on one line).
std::vector<std::string> WrapWords(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line, word;
    auto flush = [&] {
        if (word.empty()) return;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') flush();
        else word += c;
    }
    flush();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The loader: the game's name, a bar that follows the save's loading, or the reason the
// save could not be read.
class LoaderView : public engine::ComponentT<LoaderView, ScreenView> {
public:
    void Draw(const ScreenFrame& f) override {
        engine::DrawList& l = *f.list;
        Shapes::FillRect(l, {0, 0, f.size.x, f.size.y}, Color::Hex(0x24364A));
        float cx = f.size.x / 2;
        float top = f.size.y * 0.38f;
        // A small metro sign: a ring in line colours.
        Shapes::FillDisc(l, {cx, top - 190 * f.scale}, 110 * f.scale, Color::Hex(0xF2F2EE));
        Shapes::FillRing(l, {cx, top - 190 * f.scale}, 70 * f.scale, 100 * f.scale, Color::Hex(0x2E9E5B));
        engine::TextDraw title;
        title.text = "Metro Boroughs";
        title.pixelSize = 96 * f.scale;
        title.bold = true;
        title.color = Color::Hex(0xF2F2EE);
        title.box = {0, top, f.size.x, 140 * f.scale};
        l.AddText(title);

        auto& locale = game::LocaleService::Instance();
        engine::TextDraw label;
        label.pixelSize = 48 * f.scale;
        label.color = Color::Hex(0xC9D6E2);
        if (game::UserDBManager::LoadFailed()) {
            // The message, then the file on a line of its own: it is the player's to rescue.
            std::string text = locale.GetString("save_read_error");
            size_t at = text.find("{0}");
            std::string head = at == std::string::npos ? text : text.substr(0, at);
            while (!head.empty() && head.back() == ' ') head.pop_back();
            label.color = Color::Hex(0xFFB4A8);
            float y = top + 200 * f.scale;
            for (const std::string& line : WrapWords(head, 34)) {
                label.text = line;
                label.box = {40 * f.scale, y, f.size.x - 80 * f.scale, 70 * f.scale};
                l.AddText(label);
                y += 70 * f.scale;
            }
            label.text = game::UserDBManager::DatabasePath();
            label.pixelSize = 34 * f.scale;
            label.color = Color::Hex(0xF2F2EE);
            label.box = {20 * f.scale, y + 20 * f.scale, f.size.x - 40 * f.scale, 60 * f.scale};
            l.AddText(label);
            return;
        }
        engine::Rect bar = {cx - 360 * f.scale, top + 240 * f.scale, 720 * f.scale, 36 * f.scale};
        Shapes::FillRoundedRect(l, bar, bar.h / 2, Color::Hex(0x3D5269));
        float p = game::UserDBManager::loadingProgress;
        if (p > 0) {
            engine::Rect fill = bar;
            fill.w = std::max(bar.h, bar.w * std::min(p, 1.f));
            Shapes::FillRoundedRect(l, fill, bar.h / 2, Color::Hex(0xF2B632));
        }
        label.text = locale.GetString("loading");
        label.box = {0, top + 300 * f.scale, f.size.x, 80 * f.scale};
        l.AddText(label);
    }
};

}  // namespace

void BuildLoaderScreen() { engine::GameObject::Create("LoaderScreen")->AddComponent<LoaderView>(); }

}  // namespace scenes
