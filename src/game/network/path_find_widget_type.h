#pragma once
// The hints shown when a dragged route cannot be found. A value's name is the id of its
// text.
#include <string>

namespace game {

enum class PathFindWidgetType { open_regions = 0, no_way = 1 };

// "open_regions" or "no_way"; the number for any other value.
std::string PathFindWidgetTypeName(PathFindWidgetType type);

}  // namespace game
