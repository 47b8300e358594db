/*
 * Looks up the coefficient among the start station's neighbours only, so swapping the two stations
 * can give another shade; a coefficient of 0 is replaced because it would turn the rail black.
 */
#include "game/network/rail_color.h"

#include "game/network/color_setter.h"
#include "game/network/connector.h"

namespace game {

engine::Color RailColor::Get(const Connector* startConnector, const Connector* endConnector) {
    const engine::Color c = ColorSetter::GetColor(startConnector->Color());
    for (const NearConnector& near : startConnector->nearConnectors) {
        if (near.Connector() != endConnector) continue;
        float k = near.RailColorCoefficient();
        if (k == 0) k = 1;
        return {c.r * k, c.g * k, c.b * k, 1};
    }
    return c;
}

}  // namespace game
