#!/usr/bin/env python3
"""What the programs cost the host while they wait for a person, in a window at speed 1.

Each state (the desktop, every prompt and menu, the microphone trace) is reached by a script
played in the window, under an Xvfb display of its own; once it is reached, the process is
watched for a while through /proc: the CPU it spends (every thread, from the scheduler's own count in
nanoseconds), its resident memory and
threads, and how often its threads wake up (context switches). The floor program, a small SDL
program that redraws a clock once a second, is watched in the same run in the same way. The
states run side by side, each on its own display.

Each state's goal: the desktop at most 3 wake-ups a second and at most 1.5 times the floor's
CPU; every prompt and menu at most 3 wake-ups a second, plus those of what blinks in it (the
input cursor and blinking text turn their phase every 16 frames of the 70 Hz clock, and each
turn is a frame shown, which costs two wake-ups as each of the floor's frames does: the wait
that ends for it and the display server's reply to its present); the microphone trace one
wake-up per frame it shows (70 a second in mode 13), and, told apart in the strace pass, one
wait that ends per frame. Then, in a pass of its own (strace slows every system call, so the
CPU figures are not taken in it), each state's wake-ups are told apart from strace's account
of every wait that ended: a sleep whose time ran out, the display server's reply to what the
thread had just sent (the round trip after each present), a descriptor readable by itself.

Usage: idle_window.py BUILD_DIR [--seconds S] [--runs N] [--split-seconds S] [--only a,b] [--json FILE] [--shots DIR]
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

import xvfb_display

PAST_REPORT = ["wait 3000", "key Enter", "wait 3000"]

# name, program, script lines that reach the state, what the row of the table calls it, whether
# something blinks in it (the input cursor of a prompt, blinking text): a frame is shown at each
# turn of the blink's phase, and the goal allows for those
STATES = [
    ("desktop", "TX30.EXE", PAST_REPORT, "desktop", False),
    ("report", "TX30.EXE", ["wait 4000"], "start-up report", True),
    ("command_line", "TX30.EXE", PAST_REPORT + ["key c", "wait 2000"], "command line", True),
    ("program_runner", "TX30.EXE", PAST_REPORT + ["key E", "wait 2000"], "Program Runner", True),
    ("config_manager", "TX30.EXE", PAST_REPORT + ["key S", "wait 2000"], "Configuration Manager", False),
    ("address_book", "TX30.EXE",
     PAST_REPORT + ["key c", "wait 1500", "type LEDRA", "key Enter", "wait 1500"], "address book", False),
    ("editor_menu", "DRAWLET3.EXE", ["wait 4000"], "editor menu", False),
    ("editor_canvas", "DRAWLET3.EXE",
     ["wait 4000", "mouse 150 75 none", "wait 40", "mouse 150 75 left", "wait 40",
      "mouse 150 75 none", "wait 100", "type 3,2", "key Enter", "wait 1000"], "editor canvas", False),
    ("mic_trace", "TX30.EXE", PAST_REPORT + ["key m", "wait 1000"], "microphone trace", False),
]
SCRIPT_END_S = {
    name: sum(int(line.split()[1]) for line in lines if line.startswith("wait ")) / 1000
    for name, _, lines, _, _ in STATES
}


def lay_out_program_dir(program_dir, work):
    xvfb_display.lay_out_program_dir(program_dir, work)
    # A sine wave of 440 Hz for the sound card, as a microphone would hear a whistle.
    with open(os.path.join(work, "wave.raw"), "wb") as wave:
        wave.write(bytes(128 + int(90 * math.sin(2 * math.pi * 440 * i / 8000)) for i in range(8000 * 120)))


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
    xvfb, number = xvfb_display.start_display(work)
    display = ":" + number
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
        xvfb_display.stop(process)
    if shots:
        shot = os.path.join(run["work"], run["name"] + ".png")
        if os.path.exists(shot):
            shutil.copy(shot, shots)
    shutil.rmtree(run["work"], ignore_errors=True)


def measure_all(names, program_dir, floor, seconds, shots, observer):
    table = {name: (program, lines) for name, program, lines, _, _ in STATES}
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
            figures[run["name"]] = observer(run["child"].pid, seconds, run["work"])
        threads = [threading.Thread(target=observe, args=(run,)) for run in runs]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    finally:
        for run in runs:
            stop_state(run, shots)
    return figures


# The calls a thread sleeps in, and the calls that send to the display server.
WAITS = ("poll", "ppoll", "select", "pselect6", "epoll_wait", "epoll_pwait", "futex",
         "nanosleep", "clock_nanosleep")
SENDS = ("write", "writev", "sendmsg", "sendto")
# How Xlib's connection sends what it buffered: one a frame shown (the present's requests and
# their flush), whether the present then waits for the server's reply or not.
X_SENDS = ("writev", "sendmsg")


def classify(call, result, args, wrote):
    """The kind of wake-up a finished call was, or None when it did not sleep (or is no wait)."""
    if call in ("nanosleep", "clock_nanosleep"):
        return "sleep_ended"
    if call == "futex":
        if "FUTEX_WAIT" not in args:
            return None
        if "ETIMEDOUT" in result:
            return "sleep_ended"
        return "other_thread" if result.strip().startswith("0") else None
    if result.strip().startswith("0") and "Timeout" in result:
        return "sleep_ended"
    if "revents" in result and "POLLIN" not in result and "POLLPRI" not in result:
        return None  # ready to write at once: no sleep
    if result.strip().startswith("-1"):
        return None
    # Readable: the display server's answer to what this thread just sent (a round trip, as
    # after each present), or something that came by itself (an X event, another thread's
    # wake-up through a pipe or an eventfd).
    return "x_reply" if wrote else "fd_event"


def split_wakeups(pid, seconds, work):
    """The wake-ups of every thread over `seconds`, by kind, from strace's account of the waits
    that ended (a separate pass: strace slows every system call)."""
    log = os.path.join(work, "strace.txt")
    tracer = subprocess.Popen(
        ["strace", "-f", "-qq", "-ttt", "-T", "-o", log, "-e", "trace=" + ",".join(WAITS + SENDS),
         "-p", str(pid)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)  # attached to every thread
    start = time.time()
    time.sleep(seconds)
    end = time.time()
    tracer.send_signal(signal.SIGINT)
    tracer.wait()
    wall = end - start
    # Each call counts where it ended (its start and its length; a resumed call's line is
    # written as it ends), within the watch.
    with open(log) as trace:
        lines = []
        for line in trace:
            fields = line.split(None, 2)
            if len(fields) < 3 or "<detached" in line:
                continue
            ended = float(fields[1])
            if "<unfinished ...>" in line:
                ended = start  # kept for its resumed half
            elif "resumed>" not in line and line.rstrip().endswith(">") and " <" in line:
                ended += float(line.rstrip()[:-1].rsplit(" <", 1)[1])
            if start <= ended < end:
                lines.append(fields[0] + " " + fields[2])
    kinds = {"sleep_ended": 0, "x_reply": 0, "fd_event": 0, "other_thread": 0}
    sends = 0
    pending, wrote = {}, {}
    for line in lines:
        tid, _, rest = line.partition(" ")
        if rest.endswith("<unfinished ...>\n"):
            pending[tid] = rest
            continue
        if rest.startswith("<... "):
            rest = pending.pop(tid, "") + rest
        call = rest.split("(", 1)[0].replace("<... ", "").split()[0] if rest else ""
        if call in SENDS:
            wrote[tid] = True
            sends += call in X_SENDS
            continue
        if call not in WAITS:
            continue
        args, _, result = rest.rpartition(" = ")
        kind = classify(call, result, args, wrote.get(tid, False))
        wrote[tid] = False
        if kind:
            kinds[kind] += 1
    figures = {kind + "_per_s": count / wall for kind, count in kinds.items()}
    figures["x_sends_per_s"] = sends / wall
    return figures


def median_of(samples):
    valid = [s for s in samples if s is not None]
    if not valid:
        return None
    return {key: statistics.median(s[key] for s in valid) for key in valid[0]}


BLINKS_PER_S = 70 / 16  # the input cursor's phase turns every 16 frames of the 70 Hz clock
MIC_FRAMES_PER_S = 70   # the trace changes every frame of mode 13
WAKEUPS_PER_FRAME_SHOWN = 2  # the floor's: its wait, and the reply to its present


def goals_of(name, cursor, floor, seconds):
    """(wake-ups a second at most, CPU ratio beside the floor at most or None)."""
    if name == "floor":
        return None, None
    if name == "desktop":
        return 3.0, 1.5
    if name == "mic_trace":
        # One a frame; a watch that starts and ends between a frame's wake-ups may count one
        # more at each end.
        return MIC_FRAMES_PER_S + 2 / seconds, None
    return 3.0 + (WAKEUPS_PER_FRAME_SHOWN * BLINKS_PER_S if cursor else 0.0), None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--split-seconds", type=float, default=10,
                        help="how long the strace pass watches each state (0: no such pass)")
    parser.add_argument("--only", default="")
    parser.add_argument("--json", default="")
    parser.add_argument("--shots", default="")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    program_dir = os.path.join(build, "program")
    floor = os.path.join(build, "bench", "bench_floor_clock")
    names = ["floor"] + [name for name, _, _, _, _ in STATES]
    if args.only:
        wanted = args.only.split(",")
        names = [name for name in names if name in wanted or name == "floor"]
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    samples = {name: [] for name in names}
    splits = {name: [] for name in names}
    for _ in range(args.runs):
        for name, figure in measure_all(names, program_dir, floor, args.seconds, args.shots,
                                        lambda pid, seconds, work: watch(pid, seconds)).items():
            samples[name].append(figure)
    if args.split_seconds > 0 and shutil.which("strace"):
        for name, figure in measure_all(names, program_dir, floor, args.split_seconds, "",
                                        split_wakeups).items():
            splits[name].append(figure)
    result = {name: median_of(samples[name]) for name in names}
    split = {name: median_of(splits[name]) for name in names}
    labels = dict((name, label) for name, _, _, label, _ in STATES)
    cursors = dict((name, cursor) for name, _, _, _, cursor in STATES)
    labels["floor"] = "floor program (SDL clock)"
    floor_figures = result.get("floor")
    for name in names:
        f = result[name]
        if f is None:
            continue
        wake_goal, cpu_goal = goals_of(name, cursors.get(name, False), floor_figures, args.seconds)
        if floor_figures and floor_figures["cpu_percent"] > 0:
            f["cpu_ratio"] = f["cpu_percent"] / floor_figures["cpu_percent"]
        if floor_figures and floor_figures["wakeups_per_s"] > 0:
            f["wakeups_ratio"] = f["wakeups_per_s"] / floor_figures["wakeups_per_s"]
        f["wakeups_goal"], f["cpu_ratio_goal"] = wake_goal, cpu_goal
        f["cursor"] = cursors.get(name, False)
        if wake_goal is not None:
            ok = f["wakeups_per_s"] <= wake_goal
            if cpu_goal is not None and "cpu_ratio" in f:
                ok = ok and f["cpu_ratio"] <= cpu_goal
            f["pass"] = ok
        if split.get(name):
            f["split"] = split[name]
    print(f"\nIn a window under Xvfb at speed 1, {args.seconds:g} s each, median of {args.runs}"
          " (wake-ups: context switches of all threads, from /proc):")
    print(f"  {'state':28s} {'CPU %':>7s} {'xfloor':>7s} {'RSS MB':>7s} {'threads':>7s}"
          f" {'wake-ups/s':>10s} {'xfloor':>7s}  goal")
    for name in names:
        f = result[name]
        if f is None:
            print(f"  {labels[name]:28s} (ended before it was watched)")
            continue
        goal = ""
        if f["wakeups_goal"] is not None:
            goal = f"<= {f['wakeups_goal']:.1f} wake-ups/s"
            if f["cursor"]:
                goal += " (3 + 2 x 70/16 for the blink)"
            if f["cpu_ratio_goal"] is not None:
                goal += f", CPU <= {f['cpu_ratio_goal']:g}x the floor"
            goal += ": " + ("pass" if f["pass"] else "FAIL")
        print(f"  {labels[name]:28s} {f['cpu_percent']:7.2f} {f.get('cpu_ratio', 0):6.2f}x {f['rss_mb']:7.1f}"
              f" {f['threads']:7.0f} {f['wakeups_per_s']:10.1f} {f.get('wakeups_ratio', 0):6.1f}x  {goal}")
    if any(split.values()):
        print(f"\nWake-ups by kind, a second, from strace over {args.split_seconds:g} s (a pass of its own):"
              "\n  a sleep that ended (a wait's time-out), the display server's reply to what the thread"
              "\n  had just sent (a round trip, as after each present), a descriptor that became"
              "\n  readable by itself (an X event, a wake-up pipe), a futex another thread released;"
              "\n  the frames shown counted as the sends to the display server")
        print(f"  {'state':28s} {'sleeps':>7s} {'X reply':>8s} {'fd':>6s} {'futex':>6s}"
              "  per frame shown: wake-ups, waits")
        for name in names:
            s = split[name]
            if s:
                total = sum(value for key, value in s.items() if key != "x_sends_per_s")
                frames = s["x_sends_per_s"]
                per_frame = (f"{total / frames:.2f}, {s['sleep_ended_per_s'] / frames:.2f}"
                             if frames > 0 else "-")
                print(f"  {labels[name]:28s} {s['sleep_ended_per_s']:7.1f} {s['x_reply_per_s']:8.1f}"
                      f" {s['fd_event_per_s']:6.1f} {s['other_thread_per_s']:6.1f}  {per_frame}")
    if args.json:
        with open(args.json, "w") as out:
            json.dump(result, out, indent=1)
    return 0 if all(result.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
