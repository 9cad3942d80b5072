#!/usr/bin/env python3
"""From exec to the first frame shown in a window, beside the floor program in the same run.

The floor (bench_floor_clock, an SDL clock), TX30.EXE and DRAWLET3.EXE are started again and
again, in turn, under one Xvfb display whose root window is white. A window that SDL opens
shows the root through it until its first present, so the first frame shown is the moment the
screen's pixels where the window lies are no longer all white. The screen is read from outside
with the X protocol's GetImage on the root window (a few rows across the screen, over and over,
on a connection of this script's own), the same way for the floor and the programs. Each start
is timed from just before the exec to the first read that finds a pixel that is not white; the
program is then ended and the next one waits until the screen is white again. One read of the
rows takes about a tenth of a millisecond, which is how finely a start is timed.

The programs run with the default renderer and with TX30_RENDERER=software, whose goal is at
most 1.5 times the floor's median, and with TX30_RENDERER=accelerated beside them, which has no
goal (under Xvfb it is an OpenGL stack that draws on the CPU).

Usage: startup_window.py BUILD_DIR [--runs N] [--json FILE]
"""
import argparse
import json
import os
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import time

import xvfb_display

ROWS = (300, 350, 400, 450)  # a 640x480 window anywhere on the 1024x768 screen covers these
WIDTH, HEIGHT = 1024, 768


class Screen:
    """A bare X11 connection that reads rows of the root window."""

    def __init__(self, number):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        for _ in range(100):
            try:
                self.sock.connect(f"/tmp/.X11-unix/X{number}")
                break
            except (FileNotFoundError, ConnectionRefusedError):
                time.sleep(0.05)
        self.sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self.read(8)
        if head[0] != 1:
            raise RuntimeError("the X server refused the connection")
        body = self.read(struct.unpack("<H", head[6:8])[0] * 4)
        vendor_length = struct.unpack("<H", body[16:18])[0]
        formats = body[21]
        screens_at = 32 + (vendor_length + 3) // 4 * 4 + 8 * formats
        self.root = struct.unpack("<I", body[screens_at:screens_at + 4])[0]

    def read(self, count):
        data = bytearray()
        while len(data) < count:
            chunk = self.sock.recv(count - len(data))
            if not chunk:
                raise RuntimeError("the X server closed the connection")
            data += chunk
        return bytes(data)

    def all_white(self):
        requests = b"".join(struct.pack("<BBHIhhHHI", 73, 2, 5, self.root, 0, y, WIDTH, 1, 0xFFFFFFFF)
                            for y in ROWS)
        self.sock.sendall(requests)
        white = True
        for _ in ROWS:
            head = self.read(32)
            if head[0] != 1:
                raise RuntimeError(f"GetImage failed (X error {head[1]})")
            data = self.read(struct.unpack("<I", head[4:8])[0] * 4)
            pixels = WIDTH
            if white and (data[0::4].count(255) < pixels or data[1::4].count(255) < pixels
                          or data[2::4].count(255) < pixels):
                white = False
        return white


def first_frame_s(screen, command, work, env):
    """Seconds from exec to the first frame shown; None when none came within 10 s."""
    deadline = time.monotonic() + 5
    while not screen.all_white() and time.monotonic() < deadline:
        time.sleep(0.01)  # the last one's window still on show
    start = time.monotonic()
    child = subprocess.Popen(command, cwd=work, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    shown = None
    while time.monotonic() - start < 10:
        if not screen.all_white():
            shown = time.monotonic() - start
            break
        if child.poll() is not None:
            break
    xvfb_display.stop(child)
    return shown


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--json", default="")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    work = tempfile.mkdtemp(prefix="tx30-startup-")
    xvfb = None
    try:
        xvfb_display.lay_out_program_dir(os.path.join(build, "program"), work)
        xvfb, number = xvfb_display.start_display(work, f"{WIDTH}x{HEIGHT}", ["-wr"])
        screen = Screen(number)
        base = dict(os.environ, DISPLAY=f":{number}")
        base.pop("TX30_RENDERER", None)
        base.pop("SDL_RENDER_DRIVER", None)
        floor = os.path.join(build, "bench", "bench_floor_clock")
        cases = [("floor", "floor program (SDL clock)", [floor], {})]
        for program in ("TX30.EXE", "DRAWLET3.EXE"):
            for renderer in ("", "software", "accelerated"):
                label = program + (f", TX30_RENDERER={renderer}" if renderer else ", default renderer")
                key = program.split(".")[0].lower() + ("_" + renderer if renderer else "")
                cases.append((key, label, [f"./{program}", "--scale", "1", "--limit", "30"],
                              {"TX30_RENDERER": renderer} if renderer else {}))
        times = {key: [] for key, _, _, _ in cases}
        for _ in range(args.runs):
            for key, _, command, extra in cases:
                times[key].append(first_frame_s(screen, command, work, dict(base, **extra)))
        floor_median = None
        result = {}
        print(f"\nExec to the first frame shown, in a window under Xvfb, {args.runs} starts each, in turn:")
        print(f"  {'program':42s} {'median ms':>9s} {'min':>6s} {'max':>6s}  ratio beside the floor (goal <= 1.5x)")
        for key, label, _, _ in cases:
            valid = [t for t in times[key] if t is not None]
            if not valid:
                print(f"  {label:42s} no frame shown")
                result[key] = None
                continue
            median = statistics.median(valid)
            figure = {"median_ms": 1000 * median, "min_ms": 1000 * min(valid), "max_ms": 1000 * max(valid),
                      "starts": len(valid), "label": label}
            if key == "floor":
                floor_median = median
                verdict = ""
            elif floor_median:
                figure["ratio"] = median / floor_median
                verdict = f"{figure['ratio']:.2f}x"
                if key.endswith("_accelerated"):
                    verdict += " (beside the default, no goal)"
                else:
                    figure["pass"] = figure["ratio"] <= 1.5
                    verdict += ": " + ("pass" if figure["pass"] else "FAIL")
            print(f"  {label:42s} {figure['median_ms']:9.1f} {figure['min_ms']:6.1f} {figure['max_ms']:6.1f}  {verdict}")
            result[key] = figure
        if args.json:
            with open(args.json, "w") as out:
                json.dump(result, out, indent=1)
        return 0 if all(result.values()) else 1
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
