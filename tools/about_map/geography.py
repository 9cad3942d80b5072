"""Country and province outlines of the Digital Chart of the World (Debian package gmt-dcw),
projected onto the 320x200 screen of the about screen, plus the lagoons of the Pampas."""
import math

import netCDF4
import numpy as np

DCW_PATH = '/usr/share/gmt-dcw/dcw-gmt.nc'

# Plate carree fitted so that the meridian 63 deg 23' W (the western boundary of the province of
# Buenos Aires) falls on column 100, the province's southern tip near row 196 and the
# Uruguayan coast meets the right edge near row 62. The screen spans about 67.6 to 54.1 deg W
# and 31.7 to 41.1 deg S.
WEST_MERIDIAN = -63.38
LON_PX_PER_DEG = 23.7
LAT_PX_PER_DEG = 21.1
TOP_LAT = -31.72


def project(lonlat):
    lonlat = np.asarray(lonlat, dtype=float)
    x = 100 + (lonlat[:, 0] - WEST_MERIDIAN) * LON_PX_PER_DEG
    y = (TOP_LAT - lonlat[:, 1]) * LAT_PX_PER_DEG
    return np.c_[x, y]


def read_rings(code):
    """The closed rings of a DCW country ('UY') or state ('ARB') in degrees."""
    data = netCDF4.Dataset(DCW_PATH)
    data.set_auto_maskandscale(False)
    lon_var, lat_var = data.variables[code + '_lon'], data.variables[code + '_lat']
    lon_raw = lon_var[:].astype(np.int64)
    lat_raw = lat_var[:].astype(np.int64)
    lon = lon_var.min + lon_raw * (lon_var.max - lon_var.min) / 65535.0
    lat = lat_var.min + lat_raw * (lat_var.max - lat_var.min) / 65535.0
    lon = np.where(lon > 180, lon - 360, lon)
    cuts = np.where(lon_raw == 65535)[0].tolist() + [len(lon_raw)]
    rings = []
    for start, end in zip(cuts[:-1], cuts[1:]):
        if end - start > 3:
            rings.append(np.c_[lon[start + 1:end], lat[start + 1:end]])
    data.close()
    return rings


def largest_ring(code):
    rings = [project(r) for r in read_rings(code)]
    return max(rings, key=ring_area)


def ring_area(ring):
    x, y = ring[:, 0], ring[:, 1]
    return 0.5 * abs(np.dot(x, np.roll(y, 1)) - np.dot(y, np.roll(x, 1)))


# Lagoons and salt lakes too small for the chart: centre (deg), length and width (km), and the
# bearing of the long axis (deg from north), from the usual atlases; approximate.
LAGOONS = [
    ('Mar Chiquita (Buenos Aires)', -57.43, -37.63, 25, 5, 40),
    ('Salada Grande', -57.35, -36.95, 14, 7, 20),
    ('Chascomus', -58.02, -35.60, 9, 6, 0),
    ('Lobos', -59.12, -35.28, 7, 5, 30),
    ('del Monte (Guamini)', -62.45, -37.05, 22, 8, 70),
    ('Epecuen', -62.83, -37.13, 14, 9, 60),
    ('Cochico', -62.60, -36.93, 10, 6, 80),
    ('Alsina', -62.20, -36.85, 12, 6, 60),
    ('Blanca Grande', -61.00, -36.55, 8, 5, 0),
    ('de Gomez', -61.02, -34.63, 12, 4, 120),
    ('Chasico', -62.95, -38.60, 14, 5, 20),
    ('Salinas Chicas', -62.87, -38.75, 9, 6, 0),
    ('Salinas Grandes de Hidalgo', -63.60, -37.22, 16, 7, 0),
    ('Urre Lauquen', -65.35, -38.08, 16, 5, 120),
    ('La Amarga', -66.05, -37.52, 13, 6, 30),
    ('La Picasa', -62.27, -34.33, 20, 7, 100),
    ('Melincue', -61.47, -33.70, 12, 6, 160),
    ('Salinas del Bebedero', -66.63, -33.52, 14, 9, 0),
    ('Embalse Rio Tercero', -64.45, -32.20, 12, 5, 100),
    ('Kakel Huincul', -57.78, -36.80, 8, 5, 30),
    ('del Sauce', -55.07, -34.85, 9, 5, 20),
    ('de Rocha', -54.25, -34.60, 13, 8, 50),
]


def lagoon_ring(lon, lat, length_km, width_km, bearing_deg, points):
    """An ellipse of `points` distinct vertices around the lagoon, in screen pixels."""
    km_per_deg_lat = 111.0
    km_per_deg_lon = 111.0 * math.cos(math.radians(lat))
    bearing = math.radians(bearing_deg)
    out = []
    for i in range(points):
        t = 2 * math.pi * i / points
        along, across = 0.5 * length_km * math.cos(t), 0.5 * width_km * math.sin(t)
        east = along * math.sin(bearing) + across * math.cos(bearing)
        north = along * math.cos(bearing) - across * math.sin(bearing)
        out.append((lon + east / km_per_deg_lon, lat + north / km_per_deg_lat))
    return project(out)
