#!/usr/bin/env python3
"""Time from starting pnx to its main menu on the screen, warm or cold.

pnx (no title screen) starts on a pseudo-terminal of 80x25 in a scratch copy
of the sample kit; the time runs from the fork to the frame that shows the
main menu's prompt. With --cold the page cache is dropped before every run
(root only: /proc/sys/vm/drop_caches), so pnx, its libraries and the kit
files are read from the disk again, as at a class's first start; the major
page faults are counted from /proc/PID/stat and the page cache held by the
program's mapped files afterwards (fincore) is what the start read in.

usage: start_time.py BUILD_DIR [--runs N] [--cold] [--pnx PATH]
"""
import argparse, os, statistics, subprocess, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnx_pty as P


def faults(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[7]), int(fields[9])  # minflt, majflt


def mapped_files(pid):
    files = set()
    with open("/proc/%d/maps" % pid) as f:
        for line in f:
            parts = line.split(None, 5)
            if len(parts) == 6 and parts[5].startswith("/"):
                files.add(parts[5].strip())
    return sorted(files)


def resident_kb(paths):
    """Page-cache kilobytes of the files: after a drop, what the start read in."""
    out = subprocess.run(["fincore", "--bytes", "--noheadings", "--output", "RES"] + paths,
                         capture_output=True, text=True).stdout
    return sum(int(x) for x in out.split()) // 1024


def drop_caches():
    os.sync()
    with open("/proc/sys/vm/drop_caches", "w") as f:
        f.write("3\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=10)
    ap.add_argument("--cold", action="store_true")
    ap.add_argument("--pnx")
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    pnx = a.pnx or os.path.join(build, "src", "shell", "pnx")
    times, majors, minors, paged = [], [], [], []
    for _ in range(a.runs):
        folder = P.kit_folder(build)
        if a.cold:
            drop_caches()
        start = time.perf_counter()
        prog = P.PtyProgram([pnx, "/NL"], folder=folder)
        prog.wait_for(b"Highlight")
        times.append((time.perf_counter() - start) * 1000)
        minor, major = faults(prog.pid)
        minors.append(minor)
        majors.append(major)
        if a.cold:
            paged.append(resident_kb(mapped_files(prog.pid)))
        prog.close()
    print("start to main menu (%s, %d runs): median %.1f ms, min %.1f, max %.1f; "
          "page faults median %d minor, %d major" % (
              "cold page cache" if a.cold else "warm", a.runs, statistics.median(times), min(times),
              max(times), statistics.median(minors), statistics.median(majors)))
    if paged:
        print("read in from the program and its libraries: median %d KB" % statistics.median(paged))


if __name__ == "__main__":
    main()
