#pragma once
// Builds the scene objects of the rail network:
//
//   RailBuilder            RailBuilder
//     Rails                parent of every rail (railsParent)
//     RailTemplate         hidden Rail
//   RailLineReference      RailLineReference
//     RailLineTemplate     hidden RailLine with Start, Center, End parts
//   MaskCreator            MaskCreator
//     MaskingEnumerators   parent of the running reveals
//     MaskingEnumeratorTemplate   hidden
//     MasksPool            MasksPool, its stamps and the hidden MaskTemplate
//
// The stamps come after the rails in the tree, so at the same drawing order they are
// drawn over the half-transparent rail they reveal.
namespace engine {
class GameObject;
}

namespace game {

class MaskCreator;
class RailBuilder;

struct RailNetwork {
    RailBuilder* builder = nullptr;
    MaskCreator* maskCreator = nullptr;
};

// The objects go under `parent` (the active scene when null).
RailNetwork BuildRailNetwork(engine::GameObject* parent);

}  // namespace game
