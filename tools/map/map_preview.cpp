// map_preview [path] out.png [--width W] [--ids]: draws the whole map to a PNG with the
// game's own map views, the engine's render pass and the headless platform, so the
// preview is exactly the game's look: water, boroughs, region borders and locks, every
// station as the game draws it, and every rail the neighbour lists allow in its line
// colour. With --ids the region and station ids are written on the map.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/world/camera.h"
#include "engine/world/render_pass.h"
#include "engine/world/sprite_renderer.h"
#include "game/map/area.h"
#include "game/map/map.h"
#include "game/map/map_builder.h"
#include "game/map/map_content.h"
#include "game/map/map_view.h"
#include "game/map/region.h"
#include "game/map/regions_container.h"
#include "game/network/color_setter.h"
#include "game/network/connector.h"
#include "game/network/connectors_container.h"
#include "game/network/sorting_order_calculator.h"
#include "game/network/visual_station.h"
#include "platform/headless/headless_platform.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kRailWidth = 0.26f;

int Usage() {
    std::fprintf(stderr, "usage: map_preview [map.json] out.png [--width W] [--ids]\n");
    return 2;
}

// Every map object shown as it is once bought and opened, with no save behind it: the
// map's own start-up step (which reads the save) is switched off.
void ShowEverythingOpen(game::Map* map) {
    // Has to happen before main calls engine.Step, so that the first frame already finds the map
    // disabled and leaves the states set below alone.
    map->SetEnabled(false);
    for (game::Area* area : map->areas) {
        area->state = game::AreaState::Open;
        for (game::Region* region : area->gameObject()->GetComponentsInChildren<game::Region>(true)) {
            region->SetRegionMaterial(game::RegionState::RegionOpened);
            // A region without a lock object is passed over here but still gets its opened
            // material and its stations.
            if (region->lock) region->lock->SetActive(true);  // where the lock sits
            // A region with no points parent has no connectors to look for, so the loop moves on
            // once its material and lock are set.
            if (!region->pointsParent) continue;
            for (game::Connector* c : region->pointsParent->GetComponentsInChildren<game::Connector>(true)) {
                if (!c->visualStation) continue;
                // The colour has to come from the connector, because the station view is given its
                // look here by hand instead of by the disabled map start-up.
                c->visualStation->Init(game::ColorSetter::GetColor(c->color), 1);
                c->visualStation->CalculateSortingOrder(c->ColorIndex());
            }
        }
    }
}

// The rails the neighbour lists allow, each once, in the rails' band of their line.
void AddPossibleRails(const game::MapContent& map, engine::GameObject* parent) {
    // Works from the loaded content, not from the built scene, so the rails depend only on the
    // station positions, colours and neighbour lists in the file.
    for (const auto& a : map.areas)
        for (const auto& r : a.regions)
            for (const auto& s : r.stations)
                for (const auto& n : s.neighbours) {
                    const game::StationContent* o = map.FindStation(n.id);
                    // Skips a neighbour id that matches no station and a neighbour on another
                    // line. When two stations list each other, the one with the lower id draws the
                    // rail: for 3 and 7 it is added at 3, and at 7 the test 3 < 7 drops it.
                    if (!o || o->id < s.id || o->color != s.color) continue;
                    auto* line = engine::GameObject::Create("Rail", parent)->AddComponent<engine::SpriteRenderer>();
                    line->shape = engine::SpriteShape::Polyline;
                    line->points = {s.position, o->position};
                    line->lineWidth = kRailWidth;
                    // A coefficient of 0 counts as 1, so the rail keeps its full line colour
                    // instead of being multiplied by zero.
                    float k = n.coefficient == 0 ? 1.f : n.coefficient;
                    line->color = game::ColorSetter::GetColor(s.color) * k;
                    // One below the order the calculator gives for a rail of this colour, so these
                    // rails don't share that value.
                    line->sortingOrder = game::SortingOrderCalculator::GetOrder(game::SortingObject::Rail, s.color) - 1;
                }
}

void AddLabel(engine::DrawList& list, const std::string& text, Vec2 at, float px, Color color) {
    engine::TextDraw t;
    t.text = text;
    t.pixelSize = px;
    // The box is eight text sizes wide and two high, centred on the given screen point: with px 10
    // at (100, 50) it starts at (60, 40) and measures 80 by 20.
    t.box = {at.x - 4 * px, at.y - px, 8 * px, 2 * px};
    t.color = color;
    list.AddText(std::move(t));
}

}  // namespace

// Returns 2 for bad arguments, 1 when the map can't be loaded, the platform isn't ready or the PNG
// can't be written, and 0 on success. The scene must be complete before the single engine step,
// and the draw list is taken after it.
int main(int argc, char** argv) {
    using namespace game;
    std::vector<std::string> files;
    int width = 1600;
    bool ids = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // When --width is the last argument there is no value to read, so it falls through to the
        // unknown option branch and prints the usage.
        if (a == "--width" && i + 1 < argc) {
            width = std::atoi(argv[++i]);
            // Text that isn't a number becomes 0 in atoi, so this range test rejects it too.
            if (width < 64 || width > 16384) return Usage();
        } else if (a == "--ids") {
            ids = true;
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" is too short to count as an option and is taken as a file name.
            return Usage();
        } else {
            files.push_back(a);
        }
    }
    if (files.empty() || files.size() > 2) return Usage();
    // The output is the last name given. The map path comes first only when there are two names;
    // otherwise the shipped map is drawn.
    std::string mapPath = files.size() == 2 ? files[0] : std::string(BOROUGHS_CONTENT_DIR) + "/Map/map.json";
    std::string outPath = files.back();

    MapContent content;
    try {
        content = MapContent::LoadFile(mapPath);
    } catch (const MapContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    Vec2 lo = content.camera.boundsMin, hi = content.camera.boundsMax;
    // Camera bounds that are empty or reversed on either axis are replaced by the extent of the
    // area outlines.
    if (!(lo.x < hi.x && lo.y < hi.y)) {
        // Starts inside out, so the first outline point sets both corners.
        lo = {1e9f, 1e9f};
        hi = {-1e9f, -1e9f};
        for (const auto& a : content.areas)
            for (auto p : a.outline) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        // Leaves two world units around the outlines: an extent from 0 to 10 becomes -2 to 12.
        lo = lo - Vec2{2, 2};
        hi = hi + Vec2{2, 2};
    }
    // Keeps world units square in the image: bounds of 40 by 25 at width 1600 give 25 * 1600 / 40
    // = 1000 rows. A partial row is rounded up.
    const int height = static_cast<int>(std::ceil((hi.y - lo.y) * static_cast<float>(width) / (hi.x - lo.x)));

    platform::HeadlessPlatform platform(width, height);
    if (!platform.Ok()) return 1;
    // Lives outside the inner block, so a failed save still leaves that block normally and the
    // engine is destroyed before the platform it points to.
    int rc = 0;
    {
        engine::Engine engine(&platform);
        Map* map = BuildMapFromContent(content, nullptr);
        AttachMapViews(map, content);
        ShowEverythingOpen(map);
        AddPossibleRails(content, engine::GameObject::Create("Rails"));

        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform.localPosition = {(lo + hi) * 0.5f, -10};
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        // The size is half the visible height, 12.5 for bounds 25 units tall. The width then fits
        // as well, because the image height came from the same bounds.
        camera->orthographicSize = (hi.y - lo.y) / 2;
        camera->backgroundColor = DefaultMapPalette().water;
        engine.Step(1.0 / 60.0, false);  // the views take their looks

        // A local copy of the frame's draw list, so the id labels can be appended before it is
        // rendered.
        engine::DrawList list = engine::RenderPass::Get().Build();
        if (ids) {
            // Labels scale with the map but don't go below 10 pixels: 40 pixels per unit gives
            // 16.8, while 20 would give 8.4 and is raised to 10.
            const float px = std::max(10.f, camera->PixelsPerUnit() * 0.42f);
            // Region and station ids are shifted to opposite sides of their anchors in y, which
            // keeps them off the lock and station centres.
            for (const RegionID& r : RegionsContainer::Instance()->regionIDs)
                AddLabel(list, std::to_string(r.ID), camera->WorldToScreen(r.region->LockPosition()) + Vec2{0, px * 1.2f},
                         px, Color::Hex(0x6B665E));
            for (const ConnectorID& s : ConnectorsContainer::Instance()->connectorIDs)
                AddLabel(list, std::to_string(s.ID),
                         camera->WorldToScreen(s.connector->gameObject()->position()) - Vec2{0, px},
                         px * 0.8f, Color::Hex(0x333333));
        }
        platform.Render(list);
        if (!platform.SaveScreenshot(outPath)) {
            std::fprintf(stderr, "%s: cannot write the PNG\n", outPath.c_str());
            rc = 1;
        } else {
            std::printf("wrote %s (%dx%d)\n", outPath.c_str(), width, height);
        }
    }
    return rc;
}
