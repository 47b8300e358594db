#pragma once
// When the game window opens and closes the station upgrade widget.
//
// A tap on a station opens the widget over it when the station has a rail and it is
// another station than last time, or the widget is hidden; any other tap closes it (a
// second tap on the same station, a tap on a station without rails). A rail drag and a
// finger on empty map close it too. The window forwards those moments here:
//
//   rules.widget = gameWindow->upgradeStationWidget;
//   GameController::onShowUpgradeStation  -> rules.OnShowUpgradeStation(station)
//   RailBuilder::onRailBuildBegin, a finger down on no collider -> rules.Close()
namespace game {

class Connector;
class UpgradeStationWidget;

class UpgradeStationRules {
public:
    explicit UpgradeStationRules(UpgradeStationWidget* w = nullptr) : widget(w) {}

    UpgradeStationWidget* widget;

    // Whether a tap on `station` opens the widget for it.
    static bool ShouldOpen(const Connector* station, const Connector* last, bool widgetShown);

    void OnShowUpgradeStation(Connector* station);
    // Forgets the station and hides the widget.
    void Close();
    // The station the widget was opened for last (null once closed).
    Connector* LastConnector() const { return _lastUpgradeConnector; }

private:
    Connector* _lastUpgradeConnector = nullptr;
};

}  // namespace game
