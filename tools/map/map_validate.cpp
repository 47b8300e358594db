// map_validate [path]: checks a map file. Prints every fault and exits 1, or prints a
// short summary and exits 0. Without a path the shipped content/Map/map.json is read.
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "game/map/map_content.h"

int main(int argc, char** argv) {
    using namespace game;
    // Asking for help prints the same usage text as too many arguments but returns 0 instead of 2.
    // Any other single argument is taken as the map path.
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::fprintf(stderr, "usage: map_validate [map.json]\n");
        return argc > 2 ? 2 : 0;
    }
    std::string path = argc == 2 ? argv[1] : std::string(BOROUGHS_CONTENT_DIR) + "/Map/map.json";

    auto t0 = std::chrono::steady_clock::now();
    MapContent map;
    try {
        // A file that can't be loaded ends the run here with one message; the checks in
        // ValidateMap need a loaded map.
        map = MapContent::LoadFile(path);
    } catch (const MapContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    auto t1 = std::chrono::steady_clock::now();
    auto faults = ValidateMap(map);
    auto t2 = std::chrono::steady_clock::now();

    // The whole list is printed before returning, so one run shows every fault found, each
    // prefixed with the path.
    if (!faults.empty()) {
        for (const auto& f : faults) std::fprintf(stderr, "%s: %s\n", path.c_str(), f.c_str());
        std::fprintf(stderr, "%zu fault(s)\n", faults.size());
        return 1;
    }

    // Totals for one line colour. Points are also counted as stations, and the set holds an area
    // once however many of the line's stations lie in it.
    struct LineSummary {
        int stations = 0, points = 0;
        std::set<int> areas;
    };
    // Ordered by the colour's numeric value, which fixes the print order; a colour with no
    // stations gets no entry and no row.
    std::map<int, LineSummary> lines;
    for (const auto& a : map.areas)
        for (const auto& r : a.regions)
            for (const auto& s : r.stations) {
                // The first station of a colour creates its entry with both counts at zero.
                auto& l = lines[static_cast<int>(s.color)];
                ++l.stations;
                if (s.kind == StationKind::Point) ++l.points;
                l.areas.insert(static_cast<int>(a.name));
            }
    std::printf("%s: OK\n", path.c_str());
    std::printf("areas %zu, regions %d, stations %d\n", map.areas.size(), map.RegionCount(),
                map.StationCount());
    for (const auto& a : map.areas) {
        int st = 0;
        // Stations hang under regions, so an area's total is a sum: regions of 4 and 3 stations
        // print as 7.
        for (const auto& r : a.regions) st += static_cast<int>(r.stations.size());
        std::printf("  %-10s %2zu regions %3d stations\n", MapAreaName(a.name), a.regions.size(), st);
    }
    for (const auto& [c, l] : lines)
        std::printf("  line %-10s %3d stations, %2d points, %zu areas\n",
                    ConnectorColorName(static_cast<ConnectorColor>(c)).c_str(), l.stations, l.points,
                    l.areas.size());
    using us = std::chrono::microseconds;
    // The casts drop fractions, so a step of 1999 nanoseconds prints as 1.
    std::printf("load %lld us, validate %lld us\n",
                static_cast<long long>(std::chrono::duration_cast<us>(t1 - t0).count()),
                static_cast<long long>(std::chrono::duration_cast<us>(t2 - t1).count()));
    return 0;
}
