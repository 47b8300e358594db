#pragma once
// The train the game copies for every point: one look per stage, each a row of rounded
// carriages in the line colour with white passenger dots. Stage 1 is a single short
// carriage, stage 2 two carriages, stage 3 three longer ones, so a player sees at a
// glance how far a point has been upgraded.
namespace engine {
class GameObject;
}

namespace game {

class Train;
class TrainsParent;

// A hidden object "TrainTemplate" under `parent` (the active scene when null) holding a
// Train with its three looks and its settings records filled in. Copies start hidden;
// Train::Init shows them.
Train* BuildTrainTemplate(engine::GameObject* parent);
// The registry's object "Trains" under `parent` (the active scene when null).
TrainsParent* BuildTrainsParent(engine::GameObject* parent);

}  // namespace game
