#!/usr/bin/env python3
"""A keystroke as a user gets it: pnx on a pty, keys typed with pauses.

pnx (no title screen, instructor menus) runs on a pseudo-terminal of 80x25
in a scratch copy of the sample kit; the kit's three-year proposal MGMT1 is
retrieved and the wage page opened with an output window over it. In every
window (Workforce .. Severance Payments) the first raise is stepped right and
left, one key at a time with PAUSE ms between keys. For each key: the latency
from writing it to the last byte of its frame, and pnx's CPU time for it
(/proc/PID/schedstat). In the same run, key for key, the same bytes go to a
trivial echo program on a pty of its own: the floor of a key on a pty.

With --callgrind pnx runs under callgrind (instrumentation on only while the
keys of a window are typed) and the instructions per key are reported; the
times are then callgrind's, not the program's.

usage: user_keys.py BUILD_DIR [--keys N] [--pause MS] [--windows 1,5,8]
                    [--pnx PATH] [--callgrind] [--term TERM]
"""
import argparse, glob, os, re, statistics, subprocess, sys, tempfile, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnx_pty as P


def median(v):
    return statistics.median(v) if v else 0.0


def monitor(pid, command):
    """A callgrind monitor command to the process (through vgdb)."""
    subprocess.run(["vgdb", "--pid=%d" % pid] + command.split(), capture_output=True, timeout=60)


def callgrind_total(outfile):
    """Instructions in the newest dump of a callgrind output file family."""
    dumps = sorted(glob.glob(outfile + "*"), key=os.path.getmtime)
    with open(dumps[-1]) as f:
        for line in f:
            if line.startswith("totals:"):
                return int(line.split()[1])
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--keys", type=int, default=40, help="keys per window")
    ap.add_argument("--pause", type=float, default=100, help="ms between keys")
    ap.add_argument("--windows", default="1,2,3,4,5,6,7,8,9")
    ap.add_argument("--pnx", help="the pnx binary (default BUILD/src/shell/pnx)")
    ap.add_argument("--echo", help="the echo program (default BUILD/bench/pty_echo)")
    ap.add_argument("--callgrind", action="store_true")
    ap.add_argument("--term", default="xterm-256color")
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    pnx = a.pnx or os.path.join(build, "src", "shell", "pnx")
    echo = a.echo or os.path.join(build, "bench", "pty_echo")
    wanted = [int(w) for w in a.windows.split(",")]

    wrapper = ()
    cg_out = None
    if a.callgrind:
        cg_out = os.path.join(tempfile.mkdtemp(prefix="pnx-cg-"), "callgrind.out")
        wrapper = ("valgrind", "--tool=callgrind", "--instr-atstart=no",
                   "--callgrind-out-file=" + cg_out)
    prog = P.PtyProgram([pnx, "/NL", "/IOR"], folder=P.kit_folder(build), term=a.term, wrapper=wrapper)
    floor = P.PtyProgram([echo], term=a.term)
    timeout_scale = 20 if a.callgrind else 1
    try:
        prog.wait_for(b"Highlight", 10 * timeout_scale)
        time.sleep(0.05 * timeout_scale)
        prog.drive(P.OPEN_FIRST_WINDOW, settle=0.05 * timeout_scale, timeout=10 * timeout_scale)
        time.sleep(0.3)
        prog.drain()
        print("%-20s %4s | %9s %9s %9s | %9s %9s | %6s %6s | %s" % (
            "window", "mode", "pnx lat", "pnx cpu", "bytes", "echo lat", "echo cpu",
            "lat x", "cpu x", "instr/key" if a.callgrind else ""))
        all_cpu, all_floor_cpu = [], []
        for w in range(1, 10):
            if w > 1:
                prog.drive([(b"n", P.WINDOW_TITLES[w - 1].encode())], settle=0.1 * timeout_scale,
                           timeout=10 * timeout_scale)
            if w not in wanted:
                continue
            if a.callgrind:
                monitor(prog.pid, "instrumentation on")
                monitor(prog.pid, "zero")
            lat, cpu, size, flat, fcpu = [], [], [], [], []
            for k in range(a.keys):
                keys = P.KEYS["right"] if k % 2 == 0 else P.KEYS["left"]
                time.sleep(a.pause / 1000.0)
                before = P.cpu_ns(prog.pid)
                t, n = prog.key(keys, quiet=0.015 * timeout_scale)
                cpu.append((P.cpu_ns(prog.pid) - before) / 1000.0)
                lat.append(t * 1e6)
                size.append(n)
                time.sleep(a.pause / 1000.0)
                before = P.cpu_ns(floor.pid)
                t, n = floor.key(keys)
                fcpu.append((P.cpu_ns(floor.pid) - before) / 1000.0)
                flat.append(t * 1e6)
            instr = ""
            if a.callgrind:
                monitor(prog.pid, "instrumentation off")
                monitor(prog.pid, "dump")
                time.sleep(0.5)
                instr = "%.0f" % (callgrind_total(cg_out) / a.keys)
            all_cpu += cpu
            all_floor_cpu += fcpu
            print("%-20s %4d | %7.1fus %7.1fus %9.0f | %7.1fus %7.1fus | %6.2f %6.2f | %s" % (
                P.WINDOWS[w - 1], P.WINDOW_MODES[w - 1], median(lat), median(cpu), median(size),
                median(flat), median(fcpu), median(lat) / max(median(flat), 1e-9),
                median(cpu) / max(median(fcpu), 1e-9), instr))
            sys.stdout.flush()
        print("all windows: pnx cpu per key median %.1f us, p90 %.1f us; echo %.1f us; ratio %.2f" % (
            median(all_cpu), P.percentile(all_cpu, 90), median(all_floor_cpu),
            median(all_cpu) / max(median(all_floor_cpu), 1e-9)))
    finally:
        prog.close()
        floor.close()


if __name__ == "__main__":
    main()
