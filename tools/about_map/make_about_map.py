#!/usr/bin/python3
"""Writes shell/applets/about_map.cpp: the about screen's map of the Pampas and the Rio de la Plata.

Needs the Debian packages gmt-dcw, python3-netcdf4 and python3-numpy:
    /usr/bin/python3 tools/about_map/make_about_map.py shell/applets/about_map.cpp [preview.ppm]

The outlines are the provinces of the Digital Chart of the World projected onto the screen
(see geography.py), each simplified to the number of points its place in the table has. The
province of Buenos Aires is the first polyline and the frame of the screen, which carries the
Atlantic coast, the fourteenth; their fixed stretches stay as they are. Every land area that
the outlines enclose gets a fill seed; the sea and the lagoons stay dark.
"""
import sys

import numpy as np

import geography as geo
import geometry as gm

POINT_COUNTS = [156, 11, 10, 12, 5, 11, 24, 9, 16, 12, 43, 5, 9, 245, 13, 14, 6, 10, 6, 14, 12,
                12, 11, 4, 30, 5, 6, 4, 18, 10, 12, 13, 17]
BUENOS_AIRES_HEAD = [(103, 196), (100, 196), (99, 184), (101, 166), (102, 155), (100, 152)]
BUENOS_AIRES_TAIL = [(103, 189), (101, 195), (103, 196)]
FRAME_HEAD = [(0, 0), (0, 50), (2, 51), (3, 53), (5, 53), (5, 57), (4, 57), (3, 61), (0, 60),
              (0, 50), (0, 199), (319, 199)]
FRAME_TAIL = [(319, 62), (319, 0), (0, 0)]
FILL_HEAD = [(70, 100), (50, 40), (75, 37), (100, 10), (55, 25), (60, 27)]
SET_HEAD = [(53, 26), (116, 47), (15, 76), (12, 78), (9, 79)]
CLEARED = [(182, 69), (181, 69), (180, 68), (181, 68), (179, 67), (185, 163), (185, 162),
           (163, 85), (168, 75), (160, 75), (245, 132), (293, 107), (299, 74), (268, 125),
           (279, 138)]
FILL_COUNT, SET_COUNT = 43, 23

# The provinces and Uruguay by the place (from 1) of their polyline in the table.
PROVINCES = {11: 'ARL', 25: 'ARX', 7: 'ARS', 29: 'ARE', 33: 'UY', 9: 'ARD', 16: 'ARR',
             20: 'ARM', 24: 'ARC'}
LAND_CODES = ['ARB', 'ARC', 'ARL', 'ARX', 'ARS', 'ARE', 'UY', 'ARD', 'ARR', 'ARM', 'ARQ', 'ARJ',
              'ARF', 'BR']
SCALE = 4  # the land raster is this much finer than the screen


def closed(points):
    return points + [points[0]]


def province_polyline(code, count):
    ring = gm.clip_to_screen(geo.largest_ring(code))
    return closed(gm.simplify_to_pixels(ring, count - 1, closed=True))


def buenos_aires_polyline():
    """The real outline from the fixed head's meridian northward, round the coast, down to
    the mouth of the Rio Negro, where the fixed tail takes over."""
    ring = geo.largest_ring('ARB')
    start = int(np.argmin(np.hypot(ring[:, 0] - 100, ring[:, 1] - 152)))
    step = -1 if ring[(start - 20) % len(ring), 1] < ring[start, 1] else 1
    path, i = [], start
    while True:
        i = (i + step) % len(ring)
        path.append(ring[i])
        if ring[i, 1] >= 186 and ring[i, 0] > 104:
            break
    middle = gm.simplify_to_pixels(np.array(path), POINT_COUNTS[0] - 9, closed=False)
    points = BUENOS_AIRES_HEAD + middle + BUENOS_AIRES_TAIL
    assert len(points) == POINT_COUNTS[0], len(points)
    return points


def land_raster():
    rings = []
    for code in LAND_CODES:
        rings += [geo.project(r) for r in geo.read_rings(code)]
    land = gm.fill_mask(rings, SCALE)
    lagoons = gm.fill_mask([geo.lagoon_ring(*lg[1:], 24) for lg in geo.LAGOONS], SCALE)
    return land, land & ~lagoons


def coast_path(land):
    """The sea's edge from the bottom of the screen to its right edge, as screen points."""
    sea_labels, _ = gm.components(~land)
    sea = sea_labels == sea_labels[-1, -1]
    bottom = np.nonzero(sea[-1])[0]
    start = (sea.shape[0] - 1, int(bottom.min()))
    right = sea.shape[1] - 1
    path = gm.trace_boundary(sea, start, lambda r, c: c == right and r < 150 * SCALE)
    points = np.array([((c + 0.5) / SCALE - 0.5, (r + 0.5) / SCALE - 0.5) for r, c in path])
    points[0, 1] = gm.MAX_Y
    points[-1, 0] = gm.MAX_X
    return points


def frame_polyline(land):
    middle = gm.simplify_to_pixels(coast_path(land), POINT_COUNTS[13] - 15, closed=False)
    points = FRAME_HEAD + middle + FRAME_TAIL
    assert len(points) == POINT_COUNTS[13], len(points)
    return points


def lagoon_polyline(lagoon, count):
    """Lagoons are drawn larger than life, as small maps do, until the outline has room for
    its points."""
    _, lon, lat, length_km, width_km, bearing = lagoon
    enlargement = 1.5
    while True:
        ring = geo.lagoon_ring(lon, lat, enlargement * length_km, enlargement * width_km,
                               bearing, 96)
        try:
            return closed(gm.simplify_to_pixels(ring, count - 1, closed=True))
        except ValueError:
            enlargement += 0.1


def polylines(land):
    # The larger lagoons take the polylines with more points.
    places = [p for p in range(1, 34) if p not in PROVINCES and p not in (1, 14)]
    by_size = sorted(geo.LAGOONS, key=lambda lg: -lg[3] * lg[4])
    by_count = sorted(places, key=lambda p: -POINT_COUNTS[p - 1])
    lagoon_at = dict(zip(by_count, by_size))
    out = []
    for place, count in enumerate(POINT_COUNTS, start=1):
        if place == 1:
            out.append(buenos_aires_polyline())
        elif place == 14:
            out.append(frame_polyline(land))
        elif place in PROVINCES:
            out.append(province_polyline(PROVINCES[place], count))
        else:
            out.append(lagoon_polyline(lagoon_at[place], count))
        assert len(out[-1]) == count, (place, len(out[-1]), count)
    return out


def outline_raster(lines):
    image = np.zeros((gm.HEIGHT, gm.WIDTH), dtype=bool)
    for line in lines:
        for a, b in zip(line[:-1], line[1:]):
            gm.draw_line(image, a, b)
    return image


def seed_pixel(labels, label):
    """The pixel of the area with the most of the area around it."""
    ys, xs = np.nonzero(labels == label)
    inside = labels == label
    best, best_score = None, -1
    for y, x in zip(ys, xs):
        score = inside[max(y - 3, 0):y + 4, max(x - 3, 0):x + 4].sum()
        if score > best_score:
            best, best_score = (int(x), int(y)), score
    return best


def fills_and_points(lines, dry_land):
    """Seeds for every land area the outlines enclose, and single points for land areas too
    small to seed (beyond the seeds the table has room for)."""
    outline = outline_raster(lines)
    labels, sizes = gm.components(~outline)
    fine = dry_land.reshape(gm.HEIGHT, SCALE, gm.WIDTH, SCALE).mean(axis=(1, 3))
    land_share = np.bincount(labels[~outline], weights=fine[~outline], minlength=len(sizes))
    is_land = land_share > 0.5 * np.array(sizes)
    seeded = set()
    for x, y in FILL_HEAD:
        label = labels[y, x]
        # A seed on an outline fills nothing; one in the sea would flood it.
        if label < 0:
            print(f'fixed seed ({x}, {y}) lies on an outline', file=sys.stderr)
        elif not is_land[label]:
            raise SystemExit(f'fixed seed ({x}, {y}) lies in the sea')
        seeded.add(label)
    order = sorted((s for s in range(len(sizes)) if is_land[s]), key=lambda s: -sizes[s])
    fills = list(FILL_HEAD)
    for label in order:
        if len(fills) == FILL_COUNT:
            break
        if label not in seeded:
            fills.append(seed_pixel(labels, label))
            seeded.add(label)
    unseeded = [s for s in order if s not in seeded]
    points = list(SET_HEAD)
    for label in unseeded:
        ys, xs = np.nonzero(labels == label)
        for x, y in zip(xs, ys):
            if len(points) < SET_COUNT:
                points.append((int(x), int(y)))
    # Room left over: a point on the coast of Buenos Aires, which is drawn already.
    coast = iter(lines[0][6:])
    while len(points) < SET_COUNT:
        points.append(next(coast))
    while len(fills) < FILL_COUNT:
        fills.append(fills[len(fills) - FILL_COUNT])
    print(f'{len(order)} land areas, {len(unseeded)} left to single points', file=sys.stderr)
    return fills, points, labels, seeded


def table_numbers(lines, fills, points):
    numbers = []
    for k, line in enumerate(lines):
        for x, y in line:
            numbers += [x, y]
        numbers += [-2, -2] if k == len(lines) - 1 else [-1, -1]
    for section, end in ((fills, -3), (points, -4), (CLEARED, -5)):
        for x, y in section:
            numbers += [x, y]
        numbers += [end, end]
    return numbers


def write_source(path, numbers, lines):
    rows = []
    for k in range(0, len(numbers), 16):
        rows.append('    ' + ', '.join(str(n) for n in numbers[k:k + 16]) + ',')
    text = (
        '// Generated by tools/about_map/make_about_map.py from the Digital Chart of the World\n'
        '// (provinces of Argentina and Uruguay) and the lagoons listed there; edit the tool,\n'
        '// not this table.\n'
        f'// {len(lines)} polylines, {sum(len(l) for l in lines)} points.\n'
        '#include "shell/applets/about_map.h"\n\n'
        'namespace applets {\n\n'
        '// clang-format off\n'
        'const std::array<int, aboutMapNumbers> aboutMapValues = {\n'
        + '\n'.join(rows) + '\n};\n'
        '// clang-format on\n\n'
        '} // namespace applets\n')
    with open(path, 'w') as out:
        out.write(text)


def write_preview(path, lines, labels, seeded):
    image = np.zeros((gm.HEIGHT, gm.WIDTH, 3), dtype=np.uint8)
    image[np.isin(labels, list(seeded))] = (124, 0, 0)
    image[outline_raster(lines)] = (255, 200, 0)
    with open(path, 'wb') as out:
        out.write(b'P6 320 200 255\n' + image.tobytes())


def main():
    land, dry_land = land_raster()
    lines = polylines(land)
    fills, points, labels, seeded = fills_and_points(lines, dry_land)
    numbers = table_numbers(lines, fills, points)
    assert len(numbers) == 1804, len(numbers)
    write_source(sys.argv[1], numbers, lines)
    if len(sys.argv) > 2:
        write_preview(sys.argv[2], lines, labels, seeded)


if __name__ == '__main__':
    main()
