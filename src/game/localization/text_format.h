#pragma once
// Composite formatting of display texts: "{0}" ... "{n}" are replaced by the
// arguments in order; "{{" and "}}" write single braces. A placeholder whose index has
// no argument is written as it stands and logged as a warning, so a bad translation
// shows a visible mark instead of breaking the screen; other braces are plain text.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::string FormatText(std::string_view format, const std::vector<std::string>& args);

// The indices of every "{n}" placeholder in a text ("{{0}}" is an escaped brace pair,
// not a placeholder).
std::set<int> PlaceholderIndices(std::string_view text);

}  // namespace game
