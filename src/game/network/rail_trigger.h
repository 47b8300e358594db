#pragma once
// The small trigger area that follows the finger while a rail is dragged. When it meets
// a station of the drag's colour the route to it is searched: a found route replaces
// the candidate line by its preview and is priced; no route shows the hint next to the
// station. Leaving that station closes the price tag and the hint and, when a route was
// shown, brings the candidate line back. The trigger is hidden between drags.
#include "engine/component.h"
#include "engine/event.h"

namespace engine {
class Collider2D;
}

namespace game {

class Connector;
class RailDrawer;

class RailTrigger : public engine::ComponentT<RailTrigger> {
public:
    // A route was found under the finger (the pre-rail sound listens here).
    static engine::Event<>& onPreRail();

    RailDrawer* railBuilder = nullptr;  // found in the scene when not set
    Connector* beginConnector = nullptr;
    float triggerScale = 1;  // the object's uniform scale, applied when it is created

    void Activate();
    void Deactivate();

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    // The station on `other` when it is one the drag may lead to: not the begin station
    // and of its colour.
    Connector* SameColourStation(engine::Collider2D* other) const;
    RailDrawer* Drawer();
};

}  // namespace game
