"""An Xvfb server of its own for a benchmark, on a display the server finds free itself."""
import os
import shutil
import signal
import subprocess

CONFIG = b'1\r\n0\r\n"default"\r\n0\r\n15\r\n'


def start_display(work, size="1024x768", extra=()):
    """Starts Xvfb (its log in `work`); returns (process, display number as text)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size}x24", *extra,
         "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "xvfb.log"), "w"))
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, number.decode().strip()


def stop(process):
    """Ends a process as the window manager would (SIGTERM), killing it after 5 s."""
    if process.poll() is not None:
        return
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def lay_out_program_dir(program_dir, work):
    """The programs, their configuration and the font a first run captures."""
    for name in ("TX30.EXE", "DRAWLET3.EXE", "TX30.BAS"):
        shutil.copy(os.path.join(program_dir, name), work)
    with open(os.path.join(work, "TX30.CFG"), "wb") as config:
        config.write(CONFIG)
    subprocess.run(["./TX30.EXE", "--headless", "--limit", "3"], cwd=work,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
