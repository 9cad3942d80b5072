#!/usr/bin/env python3
"""Says whether the X server draws a visible pointer where the pointer is now: "shown" when
the current cursor image (XFixes) has any pixel that is not fully transparent, else "hidden".
Uses $DISPLAY."""
import ctypes
import ctypes.util
import sys


class CursorImage(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_short), ("y", ctypes.c_short),
        ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
        ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
        ("cursor_serial", ctypes.c_ulong),
        ("pixels", ctypes.POINTER(ctypes.c_ulong)),  # ARGB in the low 32 bits of each
        ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p),
    ]


def main():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        print("no display", file=sys.stderr)
        return 2
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        print("no cursor image", file=sys.stderr)
        return 2
    count = image.contents.width * image.contents.height
    pixels = image.contents.pixels
    visible = any((pixels[i] >> 24) & 0xFF for i in range(count))
    print("shown" if visible else "hidden")
    return 0


sys.exit(main())
