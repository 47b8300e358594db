#pragma once
// The train the game copies for every point: one look per stage, each a row of rounded
// carriages in a darker shade of the line colour with white passenger dots, on a light
// rim a little wider than the rail. Stage 1 is a single carriage, stage 2 two, stage 3
// three with a third passenger each, so a player sees at a glance how far a point has
// been upgraded.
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
