#pragma once
// Builds the purchase buttons over the map inside the game window:
//
//   <uiParent>            MapPartsWidget
//     MapButtons          the area buttons ("BuyMapPartButton <AreaName>")
//     OpenRegionWidget    OpenRegionWidget
//       RegionButtons     paid region offers ("BuyRegionButton <region id>")
//       FreeRegionButtons free region offers
//       RegionButtonsPool idle region buttons, hidden
//     Templates           hidden: the two button templates
//
// The widget follows the map's start-up from now on, so build it before the map starts.
namespace engine {
class GameObject;
}

namespace game {

class MapPartsWidget;

// `uiParent` is a rectangle of a screen canvas (the active scene's root when null).
MapPartsWidget* BuildMapPartsWidgets(engine::GameObject* uiParent);

}  // namespace game
