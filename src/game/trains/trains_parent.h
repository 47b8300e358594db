#pragma once
// The registry of every live train, in order of creation; the trains are its children,
// named "Train 0", "Train 1", ... It passes the speed booster's new speed to every
// train, and a new game clears it.
#include <string>
#include <vector>

#include "engine/component.h"

namespace game {

class Train;

class TrainsParent : public engine::ComponentT<TrainsParent> {
public:
    // One train as the state dump shows it (station ids, 0 for none).
    struct TrainInfo {
        std::string name;
        int stage = 0;
        int current = 0;
        int target = 0;
    };

    std::vector<Train*> trainsList;

    const std::vector<Train*>& TrainsList() const { return trainsList; }
    int Count() const { return static_cast<int>(trainsList.size()); }

    // The registry the game controller points at, else the first one in the loaded scenes.
    static TrainsParent* Instance();

    // Takes the train as a child, names it "Train <count before>" and lists it.
    void AddTrain(Train* train);
    // Destroys every train; their points count as having none from now on.
    void NewGameClear();
    std::vector<TrainInfo> TrainsInfo() const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
