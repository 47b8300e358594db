/*
 * Fills display texts with values and lists which values a text asks for. FormatText and
 * PlaceholderIndices both walk the text once from left to right, test for doubled braces before
 * placeholders, and leave recognising a placeholder to ParsePlaceholder. That shared order and
 * parser keep the two in agreement, so a change to one walk belongs in the other too. No state is
 * kept between calls.
 */
#include "game/localization/text_format.h"

#include "engine/log.h"

namespace game {
namespace {

// Parses "{digits}" starting at `pos` (which holds '{'); returns the index and moves
// `end` past the closing brace, or -1 when it is not a placeholder.
int ParsePlaceholder(std::string_view s, size_t pos, size_t& end) {
    size_t i = pos + 1;
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
    long value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        // Checked after each digit, so a long run of digits cannot overflow value or the cast to
        // int; {1000001} counts as plain text.
        if (value > 1000000) return -1;
        ++i;
    }
    if (i >= s.size() || s[i] != '}') return -1;
    end = i + 1;
    return static_cast<int>(value);
}

}  // namespace

std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Tested before the placeholder: "{{0}}" gives "{", "0" and "}", so it shows {0} and uses
        // no argument.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c == '{') {
            size_t end = i;
            int index = ParsePlaceholder(format, i, end);
            if (index >= 0 && static_cast<size_t>(index) < args.size()) {
                out += args[static_cast<size_t>(index)];
                // Goes on behind the placeholder in the format, so braces inside an inserted value
                // are not parsed again.
                i = end;
                continue;
            }
            if (index >= 0)
                engine::Log::Warning("Text format \"" + std::string(format) +
                                     "\" has a placeholder without a value: {" +
                                     std::to_string(index) + "}");
        }
        out += c;
        ++i;
    }
    return out;
}

std::set<int> PlaceholderIndices(std::string_view text) {
    std::set<int> found;
    size_t i = 0;
    while (i < text.size()) {
        if ((text[i] == '{' || text[i] == '}') && i + 1 < text.size() && text[i + 1] == text[i]) {
            i += 2;
            continue;
        }
        if (text[i] == '{') {
            size_t end = i;
            int index = ParsePlaceholder(text, i, end);
            if (index >= 0) {
                found.insert(index);
                i = end;
                continue;
            }
        }
        ++i;
    }
    return found;
}

}  // namespace game
