#pragma once
// Comparing two objects by their place in the drawing order of the scene tree: a parent
// comes before its children, and earlier siblings before later ones.
#include "engine/game_object.h"

namespace engine {

// True when `a` comes before `b` in a depth-first walk (a != b). Objects of different
// trees are ordered by their root's sibling index among the scene roots when they share
// a scene, else by address (stable for the pair's lifetime).
bool TreeOrderLess(const GameObject* a, const GameObject* b);

}  // namespace engine
