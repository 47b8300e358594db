#!/usr/bin/env python3
"""Builds content/Map/map.json, the game's stylised New York metro map.

The map is authored here as a few small lattices (one per landmass) whose cells are
given to regions by letter, and ten lines drawn as waypoint polylines. Stations are
placed evenly along each line, hubs are shared waypoints, and everything else
(region outlines, area outlines, near regions, neighbour lists) is derived, so the
design stays editable. Standard library only; the output is deterministic.

Usage: generate_map.py [out.json]   (default: content/Map/map.json of this checkout)
"""
import json
import math
import os
import sys

# ----------------------------------------------------------------------------------
# small geometry helpers


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def hash01(*values):
    """Deterministic pseudo random number in [0, 1) from a few numbers."""
    h = 2166136261
    for v in values:
        for ch in ("%.3f" % v).encode():
            h ^= ch
            h = (h * 16777619) & 0xFFFFFFFF
    return (h % 100000) / 100000.0


def point_in_polygon(p, poly):
    x, y = p
    inside = False
    n = len(poly)
    j = n - 1
    for i in range(n):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y):
            xc = xi + (y - yi) * (xj - xi) / (yj - yi)
            if x < xc:
                inside = not inside
        j = i
    return inside


def seg_dist(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / l2))
    return dist(p, (ax + dx * t, ay + dy * t))


def boundary_dist(p, poly):
    return min(seg_dist(p, poly[i], poly[(i + 1) % len(poly)]) for i in range(len(poly)))


def signed_area(poly):
    s = 0.0
    for i in range(len(poly)):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % len(poly)]
        s += x0 * y1 - x1 * y0
    return s / 2


def centroid(poly):
    a = signed_area(poly)
    cx = cy = 0.0
    for i in range(len(poly)):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % len(poly)]
        f = x0 * y1 - x1 * y0
        cx += (x0 + x1) * f
        cy += (y0 + y1) * f
    return (cx / (6 * a), cy / (6 * a))


def rnd(v):
    return round(v, 2)


# ----------------------------------------------------------------------------------
# landmasses: each is a lattice of (cols+1) x (rows+1) corner points and a letter
# picture (north row first) that gives every cell to a region; '.' is water.

def manhattan_point(t, s):
    """A point on Manhattan: t from the south tip (0) to the north tip (1) along the
    island, s across it from the west shore (-0.5) to the east shore (0.5)."""
    south, north = (0.0, 0.0), (9.0, 40.0)
    c = lerp(south, north, t)
    length = dist(south, north)
    axis = ((north[0] - south[0]) / length, (north[1] - south[1]) / length)
    east = (axis[1], -axis[0])
    profile = [(0.0, 2.6), (0.12, 5.2), (0.35, 6.6), (0.7, 6.2), (0.9, 4.6), (1.0, 3.0)]
    w = profile[-1][1]
    for (t0, w0), (t1, w1) in zip(profile, profile[1:]):
        if t0 <= t <= t1:
            w = w0 + (w1 - w0) * (t - t0) / (t1 - t0)
            break
    return (c[0] + east[0] * s * w, c[1] + east[1] * s * w)


def bilinear(sw, se, ne, nw):
    def f(u, v):
        return lerp(lerp(sw, se, u), lerp(nw, ne, u), v)
    return f


def long_island_point(u, v):
    """Brooklin and Queens share one landmass; its west shore follows Manhattan's east
    shore across the East River."""
    y = -12.0 + 42.0 * v
    west = 4.6 + 0.225 * y if y >= 0 else 4.6 + 0.12 * y
    east = 34.0
    return (west + (east - west) * u, y)


BRONX = bilinear((7.2, 42.6), (29.0, 31.8), (29.5, 50.0), (8.6, 55.0))
STATEN = bilinear((-14.5, -21.0), (-0.5, -19.0), (1.0, -3.8), (-12.0, -5.6))

LANDMASSES = [
    {
        "name": "manhattan", "cols": 2, "rows": 9, "jitter": 0.0,
        "point": lambda i, j: manhattan_point(j / 9.0, i / 2.0 - 0.5),
        "cells": ["II", "HH", "GG", "FF", "EE", "DD", "CC", "BB", "AA"],
    },
    {
        "name": "bronx", "cols": 4, "rows": 2, "jitter": 0.5,
        "point": lambda i, j: BRONX(i / 4.0, j / 2.0),
        "cells": ["jklm", "nopp"],
    },
    {
        "name": "long_island", "cols": 6, "rows": 6, "jitter": 0.6,
        "point": lambda i, j: long_island_point(i / 6.0, j / 6.0),
        "cells": [
            "qqrsw.",
            "tuvsw.",
            "bxvyww",
            "cdezzQ",
            "fgeh..",
            "iihh..",
        ],
    },
    {
        "name": "staten", "cols": 3, "rows": 2, "jitter": 0.5,
        "point": lambda i, j: STATEN(i / 3.0, j / 2.0),
        "cells": ["STU", "VWW"],
    },
]

# (area, letter, name); region ids follow this order.
REGIONS = [
    ("Manhattan", "A", "Financial District"),
    ("Manhattan", "B", "Tribeca"),
    ("Manhattan", "C", "Greenwich Village"),
    ("Manhattan", "D", "Chelsea"),
    ("Manhattan", "E", "Midtown"),
    ("Manhattan", "F", "Central Park South"),
    ("Manhattan", "G", "Upper Side"),
    ("Manhattan", "H", "Harlem"),
    ("Manhattan", "I", "Inwood"),
    ("Brooklin", "c", "Downtown"),
    ("Brooklin", "b", "Greenpoint"),
    ("Brooklin", "x", "Bushwick"),
    ("Brooklin", "d", "Fort Greene"),
    ("Brooklin", "e", "Crown Heights"),
    ("Brooklin", "f", "Bay Ridge"),
    ("Brooklin", "g", "Flatbush"),
    ("Brooklin", "h", "Canarsie"),
    ("Brooklin", "i", "Coney Shore"),
    ("Queens", "t", "Long Island Docks"),
    ("Queens", "q", "Astoria"),
    ("Queens", "r", "Jackson Flats"),
    ("Queens", "s", "Flushing"),
    ("Queens", "u", "Sunnyside"),
    ("Queens", "v", "Elmhurst"),
    ("Queens", "w", "Bayside"),
    ("Queens", "y", "Forest Hills"),
    ("Queens", "z", "Jamaica"),
    ("Queens", "Q", "Ozone Park"),
    ("Staten", "U", "St George"),
    ("Staten", "S", "Travis"),
    ("Staten", "T", "Midland"),
    ("Staten", "V", "Tottenville"),
    ("Staten", "W", "Great Kills"),
    ("Bronx", "o", "Mott Haven"),
    ("Bronx", "n", "Highbridge"),
    ("Bronx", "p", "Hunts Point"),
    ("Bronx", "j", "Riverdale"),
    ("Bronx", "k", "Fordham"),
    ("Bronx", "l", "Pelham"),
    ("Bronx", "m", "City Island"),
]

AREA_ORDER = ["Manhattan", "Brooklin", "Queens", "Staten", "Bronx"]
FIRST_REGIONS = {"Manhattan": "A", "Brooklin": "c", "Queens": "t", "Staten": "U", "Bronx": "o"}
TUTORIAL_REGION = "A"

# Near regions across the water, where a line crosses by bridge or tunnel.
BRIDGES = [("A", "c"), ("A", "U"), ("C", "b"), ("E", "t"), ("E", "u"), ("H", "o"),
           ("I", "n"), ("f", "U"), ("q", "p"), ("s", "m"), ("G", "o"), ("D", "b")]

# ----------------------------------------------------------------------------------
# lines: waypoints in map units; a waypoint given by hub name is shared between lines

M = manhattan_point
HUBS = {
    "WallSt": M(0.09, 0.05),
    "Canal": M(0.27, -0.05),
    "Union": M(0.40, 0.05),
    "Midtown": M(0.52, 0.0),
    "ParkS": M(0.61, 0.05),
    "Harlem": M(0.86, 0.0),
    "Atlantic": (9.0, 4.2),
    "Greenpt": (10.6, 13.0),
    "QPlaza": (11.8, 20.5),
    "Jackson": (19.0, 18.5),
    "Jamaica": (24.5, 6.5),
    "Flatbush": (12.5, -1.0),
    "Fordham": (15.9, 50.0),
    "Hub149": (14.5, 43.0),
    "StGeorge": (-1.0, -7.0),
    "Flushing": (24.0, 23.5),
}

LINES = [
    ("Green", [(11.0, -8.0), "Flatbush", "Atlantic", "WallSt", M(0.24, 0.25), "Union", M(0.52, 0.28),
               "ParkS", M(0.78, 0.25), "Harlem", "Hub149", (18.0, 41.0), (21.5, 40.5), (21.0, 47.0), (25.5, 47.5)]),
    ("Red", [M(0.03, -0.05), M(0.1, -0.3), "Canal", M(0.4, -0.32), M(0.52, -0.33), M(0.66, -0.3),
             M(0.8, -0.28), M(0.92, -0.18), (10.0, 45.5), (10.5, 50.5), "Fordham", (18.5, 52.0)]),
    ("Blue", [(31.5, 13.5), (27.0, 14.5), "Jackson", "QPlaza", "Midtown", M(0.6, -0.1), M(0.74, -0.08),
              "Harlem", (11.0, 43.2), (11.0, 48.5), (11.5, 53.0)]),
    ("Orange", [(-12.5, -18.5), (-9.0, -15.5), (-5.5, -12.0), (-2.0, -11.5), (4.5, -6.5), "Flatbush",
                (17.5, -4.5), "Jamaica", (29.5, 3.5), (32.5, 6.5)]),
    ("Purple", [(-10.5, -9.0), (-6.0, -9.0), "StGeorge", M(0.02, 0.2), "WallSt", "Canal", "Union",
                M(0.52, 0.15), "QPlaza", (14.5, 26.5), (19.5, 27.5), "Flushing"]),
    ("Brown", [(9.5, 53.5), "Fordham", (20.5, 46.5), (25.5, 44.0), (27.0, 38.0), (27.5, 34.0), (27.5, 27.0), "Flushing",
               (28.5, 18.0), "Jamaica", (20.0, -1.0), (19.5, -7.5)]),
    ("Yellow", ["ParkS", M(0.6, 0.2), "Midtown", M(0.45, -0.15), M(0.33, -0.2), "Canal", "WallSt", "Atlantic",
                (6.5, -2.0), (7.5, -6.5), (11.5, -9.5)]),
    ("DarkBlue", [M(0.66, -0.15), "ParkS", (12.0, 25.0), (16.5, 25.5), (20.5, 25.0), "Jackson", (23.5, 14.0), (28.5, 12.0),
                  (31.5, 8.0)]),
    ("Pink", [(24.0, 9.5), (17.5, 9.5), "Greenpt", M(0.31, 0.3), M(0.33, 0.0), M(0.32, -0.3)]),
    ("DarkGreen", [(-11.0, -8.5), (-9.5, -11.5), (-11.0, -16.0), (-7.0, -17.0), (-3.0, -16.5), (-0.5, -14.0), (4.5, -10.5),
                   (10.5, -10.0), "Flatbush", (16.0, 4.0), "Atlantic", "Greenpt", (16.0, 15.0), (16.5, 22.0)]),
]

SPACING = 2.35               # between stations along a line
MIN_APART = 0.78             # stations of different lines are pushed at least this far apart
CROSSING_COEFFICIENT = 0.8   # rails over the water are drawn a shade darker

# ----------------------------------------------------------------------------------
# region and area outlines


def build_cells():
    """{letter: [cell quads]} over all landmasses."""
    cells = {}
    for lm in LANDMASSES:
        cols, rows = lm["cols"], lm["rows"]
        pts = {}
        for j in range(rows + 1):
            for i in range(cols + 1):
                x, y = lm["point"](i, j)
                if lm["jitter"] and 0 < i < cols and 0 < j < rows:
                    x += (hash01(i, j, 1, len(lm["name"])) - 0.5) * 2 * lm["jitter"]
                    y += (hash01(i, j, 2, len(lm["name"])) - 0.5) * 2 * lm["jitter"]
                pts[(i, j)] = (rnd(x), rnd(y))
        for r, line in enumerate(lm["cells"]):
            j = rows - 1 - r
            for i, ch in enumerate(line):
                if ch != ".":
                    quad = [pts[(i, j)], pts[(i + 1, j)], pts[(i + 1, j + 1)], pts[(i, j + 1)]]
                    cells.setdefault(ch, []).append(quad)
    return cells


def union_outline(quads):
    """Counter-clockwise outline of the union of edge-sharing quads (no holes)."""
    edges = {}
    for q in quads:
        for k in range(4):
            a, b = q[k], q[(k + 1) % 4]
            if (b, a) in edges:
                del edges[(b, a)]
            else:
                edges[(a, b)] = True
    nxt = {a: b for a, b in edges}
    if len(nxt) != len(edges):
        raise SystemExit("outline touches itself at a corner")
    start = min(nxt)
    ring = [start]
    cur = nxt[start]
    while cur != start:
        ring.append(cur)
        cur = nxt[cur]
    if len(ring) != len(edges):
        raise SystemExit("cells of one region or area are not all joined")
    return ring


def coast_edges(all_quads):
    count = {}
    for q in all_quads:
        for k in range(4):
            a, b = q[k], q[(k + 1) % 4]
            key = (min(a, b), max(a, b))
            count[key] = count.get(key, 0) + 1
    return {k for k, c in count.items() if c == 1}


def wavy(a, b, coast):
    """Points strictly between a and b: a gentle wave along shores, none inland."""
    key = (min(a, b), max(a, b))
    if key not in coast:
        return []
    lo, hi = key
    length = dist(lo, hi)
    n = max(1, int(length / 1.6))
    nx, ny = (hi[1] - lo[1]) / length, -(hi[0] - lo[0]) / length
    out = []
    for k in range(1, n + 1):
        off = (hash01(lo[0], lo[1], hi[0], hi[1], k) - 0.5) * 0.7
        p = lerp(lo, hi, k / (n + 1))
        out.append((rnd(p[0] + nx * off), rnd(p[1] + ny * off)))
    if (a, b) != key:
        out.reverse()
    return out


def refine(ring, coast):
    out = []
    for k in range(len(ring)):
        a, b = ring[k], ring[(k + 1) % len(ring)]
        out.append(a)
        out.extend(wavy(a, b, coast))
    clean = []
    n = len(out)
    for k in range(n):
        p0, p1, p2 = out[k - 1], out[k], out[(k + 1) % n]
        cross = (p1[0] - p0[0]) * (p2[1] - p0[1]) - (p1[1] - p0[1]) * (p2[0] - p0[0])
        if abs(cross) > 1e-6:
            clean.append(p1)
    return clean


def place_hub_slots():
    """Each line gets its own spot around a hub, so interchanges read as clusters."""
    users = {}
    for colour, wps in LINES:
        for w in wps:
            if isinstance(w, str):
                users.setdefault(w, []).append(colour)
    slots = {}
    for hub, colours in users.items():
        n = len(colours)
        hx, hy = HUBS[hub]
        for k, c in enumerate(colours):
            if n == 1:
                slots[(hub, c)] = (hx, hy)
            else:
                ang = 2 * math.pi * k / n + 0.4
                r = 0.42 if n <= 3 else 0.55
                slots[(hub, c)] = (hx + r * math.cos(ang), hy + r * math.sin(ang))
    return slots


SHORE_MARGIN = 0.45


def place_along(pts, region_of):
    """Stations along a waypoint line: evenly spaced on every stretch of land, one on
    each shore where the line leaves or reaches the water, and one at every hub."""
    dense = []  # (point, land, hub)
    for k in range(len(pts)):
        p, is_hub = pts[k]
        if k > 0:
            q = pts[k - 1][0]
            n = max(1, int(dist(p, q) / 0.05))
            for s in range(1, n):
                x = lerp(q, p, s / n)
                dense.append((x, region_of(x, SHORE_MARGIN) is not None, False))
        dense.append((p, is_hub or region_of(p, SHORE_MARGIN) is not None, is_hub))
    runs, cur = [], []
    for item in dense:
        if item[1]:
            cur.append(item)
        elif cur:
            runs.append(cur)
            cur = []
    if cur:
        runs.append(cur)
    out = []
    for run in runs:
        arc = [0.0]
        for k in range(1, len(run)):
            arc.append(arc[-1] + dist(run[k - 1][0], run[k][0]))
        if arc[-1] < 1.0:
            hubs = [r for r in run if r[2]]
            out.append((hubs[0][0], True) if hubs else (run[len(run) // 2][0], False))
            continue
        anchors = [0] + [k for k in range(len(run)) if run[k][2]] + [len(run) - 1]
        anchors = sorted(set(anchors))
        # a shore end too close to a hub gives way to the hub
        if len(anchors) > 2 and run[anchors[1]][2] and arc[anchors[1]] < 1.2:
            anchors.pop(0)
        if len(anchors) > 2 and run[anchors[-2]][2] and arc[-1] - arc[anchors[-2]] < 1.2:
            anchors.pop()
        for k, ai in enumerate(anchors):
            if k > 0:
                a0 = anchors[k - 1]
                length = arc[ai] - arc[a0]
                n = max(1, round(length / SPACING))
                for s in range(1, n):
                    target = arc[a0] + length * s / n
                    j = min(range(a0, ai + 1), key=lambda m: abs(arc[m] - target))
                    out.append((run[j][0], False))
            out.append((run[ai][0], run[ai][2]))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "Map", "map.json")

    cells = build_cells()
    coast = coast_edges([q for qs in cells.values() for q in qs])
    letters = [r[1] for r in REGIONS]
    if set(cells) != set(letters):
        raise SystemExit("cells and regions differ: %s" % sorted(set(cells) ^ set(letters)))
    region_poly = {l: refine(union_outline(cells[l]), coast) for l in letters}
    area_poly = {}
    for area in AREA_ORDER:
        quads = [q for (a, l, _n) in REGIONS if a == area for q in cells[l]]
        area_poly[area] = refine(union_outline(quads), coast)
    area_of = {l: a for (a, l, _n) in REGIONS}
    name_of = {l: n for (_a, l, n) in REGIONS}

    def region_of(p, margin):
        for a, l, _n in REGIONS:
            if point_in_polygon(p, region_poly[l]):
                return None if boundary_dist(p, area_poly[a]) < margin else l
        return None

    # near regions: cells sharing an edge, plus the crossings
    edge_owner = {}
    near = {l: set() for l in letters}
    for l in letters:
        for q in cells[l]:
            for k in range(4):
                a, b = q[k], q[(k + 1) % 4]
                key = (min(a, b), max(a, b))
                other = edge_owner.get(key)
                if other and other != l:
                    near[l].add(other)
                    near[other].add(l)
                edge_owner[key] = l
    for a, b in BRIDGES:
        near[a].add(b)
        near[b].add(a)

    # stations along the lines; samples over the water or on the shore are skipped
    slots = place_hub_slots()
    stations = []
    chains = []
    for li, (colour, wps) in enumerate(LINES):
        pts = [(slots[(w, colour)], True) if isinstance(w, str) else (w, False) for w in wps]
        chain = []
        for p, is_hub in place_along(pts, region_of):
            reg = region_of(p, 0.0)
            chain.append({"colour": colour, "pos": p, "region": reg, "big": is_hub, "line": li})
        chains.append(chain)
        stations.extend(chain)

    # keep stations of different lines apart: they are touch targets
    for _ in range(40):
        moved = False
        for i in range(len(stations)):
            for j in range(i + 1, len(stations)):
                a, b = stations[i], stations[j]
                d = dist(a["pos"], b["pos"])
                if d >= MIN_APART:
                    continue
                dx, dy = ((b["pos"][0] - a["pos"][0]) / d, (b["pos"][1] - a["pos"][1]) / d) if d > 1e-6 else (1.0, 0.0)
                push = (MIN_APART + 0.02 - d) / 2
                for st, sgn in ((a, -1), (b, 1)):
                    np_ = (st["pos"][0] + sgn * dx * push, st["pos"][1] + sgn * dy * push)
                    if region_of(np_, 0.25) == st["region"]:
                        st["pos"] = np_
                moved = True
        if not moved:
            break

    # kinds: both ends of a line are depots, and one in five stations along the way;
    # every region gets at least one depot so each purchase can add a train.
    for chain in chains:
        for k, st in enumerate(chain):
            end = k == 0 or k == len(chain) - 1
            st["kind"] = "Point" if end or (k % 5 == 2 and not st["big"]) else "Station"
    by_region = {l: [] for l in letters}
    for st in stations:
        by_region[st["region"]].append(st)
    for l in letters:
        if by_region[l] and not any(s["kind"] == "Point" for s in by_region[l]):
            cand = [s for s in by_region[l] if not s["big"]] or by_region[l]
            cand[len(cand) // 2]["kind"] = "Point"

    links = {}
    for chain in chains:
        for k in range(len(chain) - 1):
            a, b = chain[k], chain[k + 1]
            links.setdefault(id(a), []).append(b)
            links.setdefault(id(b), []).append(a)

    def order_region(l, sts):
        sts = sorted(sts, key=lambda s: (s["line"], -s["pos"][1], s["pos"][0]))
        if l != TUTORIAL_REGION:
            return sts
        # the tutorial drags from entry 0 (a depot) to entry 3 (its neighbour)
        for p in sts:
            if p["kind"] != "Point":
                continue
            for q in links.get(id(p), []):
                if q["region"] == l and 1.5 <= dist(p["pos"], q["pos"]) < 4.4:
                    rest = [s for s in sts if s is not p and s is not q]
                    return [p, rest[0], rest[1], q] + rest[2:]
        raise SystemExit("tutorial region has no depot with a close neighbour")

    next_id = 1
    for a, l, _n in REGIONS:
        by_region[l] = order_region(l, by_region[l])
        for st in by_region[l]:
            st["id"] = next_id
            next_id += 1
    region_id = {l: k + 1 for k, (_a, l, _n) in enumerate(REGIONS)}

    def station_json(st, number):
        nb = []
        for q in links.get(id(st), []):
            over_water = region_of(lerp(st["pos"], q["pos"], 0.5), 0.0) is None
            nb.append({"id": q["id"], "coefficient": CROSSING_COEFFICIENT if over_water else 1.0})
        return {
            "id": st["id"],
            "name": "%s %d" % (name_of[st["region"]], number),
            "kind": st["kind"],
            "color": st["colour"],
            "position": [rnd(st["pos"][0]), rnd(st["pos"][1])],
            "visual": "Big" if st["big"] else "Normal",
            "neighbours": nb,
        }

    def lock_spot(l):
        poly = region_poly[l]
        c = centroid(poly)
        best, best_score = c, -1e9
        for k in range(49):
            cand = (c[0] + (k % 7 - 3) * 0.4, c[1] + (k // 7 - 3) * 0.4)
            if not point_in_polygon(cand, poly) or boundary_dist(cand, poly) < 0.7:
                continue
            clear = min([dist(cand, s["pos"]) for s in by_region[l]] + [4.0])
            score = min(clear, 1.6) - 0.1 * dist(cand, c)
            if score > best_score:
                best, best_score = cand, score
        return best

    areas = []
    for area in AREA_ORDER:
        regs = []
        for a, l, name in REGIONS:
            if a != area:
                continue
            lock = lock_spot(l)
            regs.append({
                "id": region_id[l],
                "name": name,
                "polygon": [[rnd(x), rnd(y)] for x, y in region_poly[l]],
                "lockPosition": [rnd(lock[0]), rnd(lock[1])],
                "nearRegions": sorted(region_id[n] for n in near[l]),
                "stations": [station_json(st, k + 1) for k, st in enumerate(by_region[l])],
            })
        c = centroid(area_poly[area])
        areas.append({
            "name": area,
            "outline": [[rnd(x), rnd(y)] for x, y in area_poly[area]],
            "center": [rnd(c[0]), rnd(c[1])],
            "firstRegion": region_id[FIRST_REGIONS[area]],
            "regions": regs,
        })

    xs = [p[0] for a in areas for p in a["outline"]]
    ys = [p[1] for a in areas for p in a["outline"]]
    tut = by_region[TUTORIAL_REGION]
    pose = lerp(tut[0]["pos"], tut[3]["pos"], 0.5)
    doc = {
        "version": 1,
        # zoom is the view's half-height in map units; the intro eases to zoomMin + addZoom
        "camera": {
            "tutorialPose": [rnd(pose[0]), rnd(pose[1] + 1.5)],
            "zoomMin": 6,
            "zoomMax": 40,
            "addZoom": 8,
            "bounds": {"min": [rnd(min(xs) - 3), rnd(min(ys) - 3)], "max": [rnd(max(xs) + 3), rnd(max(ys) + 3)]},
        },
        "areas": areas,
    }
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    with open(out_path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    for l in letters:
        if len(by_region[l]) < 3:
            print("note: region %s (%s) has %d stations" % (l, name_of[l], len(by_region[l])))
    for chain in chains:
        for k in range(len(chain) - 1):
            d = dist(chain[k]["pos"], chain[k + 1]["pos"])
            if d > 4.4 or d < 1.2:
                print("note: %s link %d-%d is %.1f long" % (chain[k]["colour"], chain[k]["id"], chain[k + 1]["id"], d))
    total = sum(len(r["stations"]) for a in areas for r in a["regions"])
    print("wrote %s: %d areas, %d regions, %d stations" % (out_path, len(areas), len(REGIONS), total))


if __name__ == "__main__":
    main()
