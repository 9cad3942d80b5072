#!/usr/bin/env python3
"""What the programs cost the host while they wait for a person, in a window at speed 1.

Each state (the desktop, every prompt and menu, the microphone trace) is reached by a script
played in the window, under an Xvfb display of its own; once it is reached, the process is
watched for a while through /proc: the CPU it spends (every thread, from the scheduler's own count in
nanoseconds), its resident memory and
threads, and how often its threads wake up (context switches). The floor program, a small SDL
program that redraws a clock once a second, is watched in the same run in the same way. The
states run side by side, each on its own display.

Usage: idle_window.py BUILD_DIR [--seconds S] [--runs N] [--only a,b] [--json FILE] [--shots DIR]
"""
import argparse
import json
import math
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CONFIG = b'1\r\n0\r\n"default"\r\n0\r\n15\r\n'
PAST_REPORT = ["wait 3000", "key Enter", "wait 3000"]

# name, program, script lines that reach the state, what the row of the table calls it
STATES = [
    ("desktop", "TX30.EXE", PAST_REPORT, "desktop"),
    ("report", "TX30.EXE", ["wait 4000"], "start-up report"),
    ("command_line", "TX30.EXE", PAST_REPORT + ["key c", "wait 2000"], "command line"),
    ("program_runner", "TX30.EXE", PAST_REPORT + ["key E", "wait 2000"], "Program Runner"),
    ("config_manager", "TX30.EXE", PAST_REPORT + ["key S", "wait 2000"], "Configuration Manager"),
    ("address_book", "TX30.EXE",
     PAST_REPORT + ["key c", "wait 1500", "type LEDRA", "key Enter", "wait 1500"], "address book"),
    ("editor_menu", "DRAWLET3.EXE", ["wait 4000"], "editor menu"),
    ("editor_canvas", "DRAWLET3.EXE",
     ["wait 4000", "mouse 150 75 none", "wait 40", "mouse 150 75 left", "wait 40",
      "mouse 150 75 none", "wait 100", "type 3,2", "key Enter", "wait 1000"], "editor canvas"),
    ("mic_trace", "TX30.EXE", PAST_REPORT + ["key m", "wait 1000"], "microphone trace"),
]
SCRIPT_END_S = {
    name: sum(int(line.split()[1]) for line in lines if line.startswith("wait ")) / 1000
    for name, _, lines, _ in STATES
}


def start_display(work):
    """An Xvfb server on a free display; returns (process, DISPLAY)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "xvfb.log"), "w"))
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def lay_out_program_dir(program_dir, work):
    for name in ("TX30.EXE", "DRAWLET3.EXE", "TX30.BAS"):
        shutil.copy(os.path.join(program_dir, name), work)
    with open(os.path.join(work, "TX30.CFG"), "wb") as config:
        config.write(CONFIG)
    # A sine wave of 440 Hz for the sound card, as a microphone would hear a whistle.
    with open(os.path.join(work, "wave.raw"), "wb") as wave:
        wave.write(bytes(128 + int(90 * math.sin(2 * math.pi * 440 * i / 8000)) for i in range(8000 * 120)))
    # The first run captures the big font into BASEFONT.DAT; the states are those of later runs.
    subprocess.run(["./TX30.EXE", "--headless", "--limit", "3"], cwd=work,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def thread_counts(pid):
    """For each thread now alive: (nanoseconds on a CPU, context switches, voluntary or not)."""
    counts = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as schedstat:
                on_cpu_ns = int(schedstat.read().split()[0])
            with open(f"/proc/{pid}/task/{tid}/status") as status:
                switches = sum(int(line.split(":")[1]) for line in status if "ctxt_switches" in line)
        except (FileNotFoundError, ProcessLookupError):
            continue
        counts[tid] = (on_cpu_ns, switches)
    return counts


def memory(pid):
    with open(f"/proc/{pid}/status") as status:
        values = dict(line.split(":", 1) for line in status)
    return int(values["VmRSS"].split()[0]) / 1024, int(values["Threads"])


def watch(pid, seconds):
    """CPU % of one core, wake-ups a second, RSS (MB) and threads over `seconds`."""
    before, wall0 = thread_counts(pid), time.monotonic()
    time.sleep(seconds)
    after, wall1 = thread_counts(pid), time.monotonic()
    rss_mb, threads = memory(pid)
    wall = wall1 - wall0
    on_cpu_ns = sum(ns - before.get(tid, (0, 0))[0] for tid, (ns, _) in after.items())
    woken = sum(count - before.get(tid, (0, 0))[1] for tid, (_, count) in after.items())
    return {"cpu_percent": 100.0 * on_cpu_ns / 1e9 / wall, "wakeups_per_s": woken / wall,
            "rss_mb": rss_mb, "threads": threads}


def start_state(name, program, lines, program_dir, floor, seconds, shots):
    work = tempfile.mkdtemp(prefix=f"tx30-idle-{name}-")
    if name != "floor":
        lay_out_program_dir(program_dir, work)
    xvfb, display = start_display(work)
    env = dict(os.environ, DISPLAY=display)
    if name == "floor":
        command, settle = [floor], 1.0
    else:
        script = lines + ([f"shot {name}.png"] if shots else [])
        with open(os.path.join(work, "state.script"), "w") as out:
            out.write("\n".join(script) + "\n")
        command = [f"./{program}", "--scale", "1", "--script", "state.script", "--limit", str(seconds + 30)]
        if name == "mic_trace":
            command += ["--mic", "wave.raw"]
        settle = SCRIPT_END_S[name] + 1.5
    child = subprocess.Popen(command, cwd=work, env=env, stdout=subprocess.DEVNULL,
                             stderr=open(os.path.join(work, "stderr.txt"), "w"))
    return {"name": name, "work": work, "xvfb": xvfb, "child": child, "ready_at": time.monotonic() + settle}


def stop_state(run, shots):
    for process in (run["child"], run["xvfb"]):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    if shots:
        shot = os.path.join(run["work"], run["name"] + ".png")
        if os.path.exists(shot):
            shutil.copy(shot, shots)
    shutil.rmtree(run["work"], ignore_errors=True)


def measure_all(names, program_dir, floor, seconds, shots):
    table = {name: (program, lines) for name, program, lines, _ in STATES}
    runs = []
    figures = {}
    try:
        for name in names:
            runs.append(start_state(name, *table.get(name, ("", [])), program_dir, floor, seconds, shots))
        # Each is watched from its own ready moment; they overlap, so the whole takes about
        # the longest script plus the watch.
        import threading
        def observe(run):
            time.sleep(max(0.0, run["ready_at"] - time.monotonic()))
            if run["child"].poll() is not None:
                figures[run["name"]] = None
                return
            figures[run["name"]] = watch(run["child"].pid, seconds)
        threads = [threading.Thread(target=observe, args=(run,)) for run in runs]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    finally:
        for run in runs:
            stop_state(run, shots)
    return figures


def median_of(samples):
    valid = [s for s in samples if s is not None]
    if not valid:
        return None
    return {key: statistics.median(s[key] for s in valid) for key in valid[0]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--only", default="")
    parser.add_argument("--json", default="")
    parser.add_argument("--shots", default="")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    program_dir = os.path.join(build, "program")
    floor = os.path.join(build, "bench", "bench_floor_clock")
    names = ["floor"] + [name for name, _, _, _ in STATES]
    if args.only:
        wanted = args.only.split(",")
        names = [name for name in names if name in wanted or name == "floor"]
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    samples = {name: [] for name in names}
    for _ in range(args.runs):
        for name, figure in measure_all(names, program_dir, floor, args.seconds, args.shots).items():
            samples[name].append(figure)
    result = {name: median_of(samples[name]) for name in names}
    labels = dict((name, label) for name, _, _, label in STATES)
    labels["floor"] = "floor program (SDL clock)"
    print(f"\nIn a window under Xvfb at speed 1, {args.seconds:g} s each, median of {args.runs}:")
    print(f"  {'state':28s} {'CPU %':>7s} {'RSS MB':>7s} {'threads':>7s} {'wake-ups/s':>10s}")
    for name in names:
        f = result[name]
        if f is None:
            print(f"  {labels[name]:28s} (ended before it was watched)")
            continue
        print(f"  {labels[name]:28s} {f['cpu_percent']:7.2f} {f['rss_mb']:7.1f} {f['threads']:7.0f} {f['wakeups_per_s']:10.1f}")
    if args.json:
        with open(args.json, "w") as out:
            json.dump(result, out, indent=1)
    return 0 if all(result.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
