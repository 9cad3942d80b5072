"""Polygon clipping, simplification to an exact vertex count, and rasters of the screen."""
import heapq

import numpy as np

WIDTH, HEIGHT = 320, 200
MAX_X, MAX_Y = WIDTH - 1, HEIGHT - 1


def clip_to_screen(ring):
    """Sutherland-Hodgman against the screen rectangle; pieces stay joined along the edges."""
    points = [tuple(p) for p in ring]
    edges = [(0, 0.0, True), (0, float(MAX_X), False), (1, 0.0, True), (1, float(MAX_Y), False)]
    for axis, limit, keep_above in edges:
        def inside(p):
            return p[axis] >= limit if keep_above else p[axis] <= limit

        def cross(p, q):
            t = (limit - p[axis]) / (q[axis] - p[axis])
            return (p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]))

        out = []
        for i, current in enumerate(points):
            previous = points[i - 1]
            if inside(current):
                if not inside(previous):
                    out.append(cross(previous, current))
                out.append(current)
            elif inside(previous):
                out.append(cross(previous, current))
        points = out
        if not points:
            return np.zeros((0, 2))
    return np.array(points)


def thin(path, min_step_px=0.25):
    """Drops vertices closer than min_step_px to the last kept one (keeps both ends)."""
    kept = [path[0]]
    for p in path[1:-1]:
        if np.hypot(*(p - kept[-1])) >= min_step_px:
            kept.append(p)
    kept.append(path[-1])
    return np.array(kept)


def simplify(path, count, closed):
    """Visvalingam-Whyatt down to exactly `count` vertices. An open path keeps its ends."""
    path = thin(np.asarray(path, dtype=float))
    n = len(path)
    if n < count:
        raise ValueError(f'path of {n} vertices cannot give {count}')
    prev = list(range(-1, n - 1))
    nxt = list(range(1, n + 1))
    if closed:
        prev[0], nxt[n - 1] = n - 1, 0
    alive = [True] * n

    def area(i):
        if not closed and (i == 0 or i == n - 1):
            return float('inf')
        a, b, c = path[prev[i]], path[i], path[nxt[i]]
        return 0.5 * abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]))

    heap = [(area(i), i) for i in range(n)]
    heapq.heapify(heap)
    remaining = n
    while remaining > count:
        value, i = heapq.heappop(heap)
        if not alive[i] or value != area(i):
            continue
        alive[i] = False
        remaining -= 1
        p, q = prev[i], nxt[i]
        nxt[p], prev[q] = q, p
        for j in (p, q):
            if 0 <= j < n and alive[j]:
                heapq.heappush(heap, (area(j), j))
    return path[[i for i in range(n) if alive[i]]]


def to_pixels(path):
    """Whole screen pixels, clamped to the screen, without repeated neighbours."""
    pixels = []
    for x, y in path:
        p = (int(min(max(round(x), 0), MAX_X)), int(min(max(round(y), 0), MAX_Y)))
        if not pixels or pixels[-1] != p:
            pixels.append(p)
    return pixels


def fill_mask(rings, scale):
    """Even-odd fill of the rings on a raster `scale` times finer than the screen."""
    mask = np.zeros((HEIGHT * scale, WIDTH * scale), dtype=bool)
    for ring in rings:
        r = np.asarray(ring, dtype=float) * scale
        x0, y0 = r[:, 0], r[:, 1]
        x1, y1 = np.roll(x0, -1), np.roll(y0, -1)
        for row in range(mask.shape[0]):
            yc = row + 0.5
            hit = (y0 <= yc) != (y1 <= yc)
            if not hit.any():
                continue
            xs = np.sort(x0[hit] + (yc - y0[hit]) * (x1[hit] - x0[hit]) / (y1[hit] - y0[hit]))
            for a, b in zip(xs[0::2], xs[1::2]):
                lo = max(int(np.ceil(a - 0.5)), 0)
                hi = min(int(np.floor(b - 0.5)), mask.shape[1] - 1)
                if hi >= lo:
                    mask[row, lo:hi + 1] ^= True
    return mask


def draw_line(image, a, b, value=True):
    """The screen's line: walked from the end lower along the major axis, at each step the
    minor coordinate nearest the ideal line, ties towards the far end."""
    (ax, ay), (bx, by) = a, b
    x_major = abs(bx - ax) >= abs(by - ay)
    if x_major:
        (au, av), (bu, bv) = sorted([(ax, ay), (bx, by)])
    else:
        (au, av), (bu, bv) = sorted([(ay, ax), (by, bx)])
    du, dv, sv = bu - au, abs(bv - av), -1 if bv < av else 1
    for u in range(au, bu + 1):
        step = 0 if du == 0 else (2 * (u - au) * dv + du) // (2 * du)
        v = av + sv * step
        x, y = (u, v) if x_major else (v, u)
        if 0 <= x < image.shape[1] and 0 <= y < image.shape[0]:
            image[y, x] = value


def components(free):
    """4-connected components of the True pixels: a label image and the component sizes."""
    labels = np.full(free.shape, -1, dtype=np.int32)
    sizes = []
    for start in zip(*np.nonzero(free)):
        if labels[start] >= 0:
            continue
        label = len(sizes)
        stack, size = [start], 0
        labels[start] = label
        while stack:
            y, x = stack.pop()
            size += 1
            for ny, nx in ((y - 1, x), (y + 1, x), (y, x - 1), (y, x + 1)):
                if 0 <= ny < free.shape[0] and 0 <= nx < free.shape[1] and free[ny, nx] \
                        and labels[ny, nx] < 0:
                    labels[ny, nx] = label
                    stack.append((ny, nx))
        sizes.append(size)
    return labels, sizes


def trace_boundary(mask, start, stop):
    """Moore-neighbour walk along the edge of `mask` (True = inside) from pixel `start`
    (row, col), keeping the inside on the left, until `stop(row, col)` holds."""
    moves = [(0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1), (-1, 0), (-1, 1)]

    def inside(p):
        return 0 <= p[0] < mask.shape[0] and 0 <= p[1] < mask.shape[1] and mask[p]

    path, current, heading = [start], start, 0
    for _ in range(mask.size):
        for turn in range(8):
            d = (heading + 6 + turn) % 8  # start looking back to the left
            p = (current[0] + moves[d][0], current[1] + moves[d][1])
            if inside(p):
                current, heading = p, d
                break
        path.append(current)
        if stop(*current) and len(path) > 2:
            return path
    raise RuntimeError('boundary walk did not reach its end')


def simplify_to_pixels(path, count, closed):
    """Exactly `count` distinct whole-pixel vertices (neighbours differ) along the path."""
    k = count
    while True:
        pixels = to_pixels(simplify(path, min(k, len(path)), closed))
        if closed and len(pixels) > 1 and pixels[0] == pixels[-1]:
            pixels.pop()
        if len(pixels) >= count or k >= len(path):
            break
        k += 1
    if len(pixels) > count:
        pixels = [tuple(int(v) for v in p)
                  for p in simplify(np.array(pixels, dtype=float), count, closed)]
    if len(pixels) != count:
        raise ValueError(f'{len(pixels)} pixels instead of {count}')
    return pixels
