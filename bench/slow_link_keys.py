#!/usr/bin/env python3
"""Keys over a slow link: every key's bytes sent one at a time.

Runs the key echo program of the end-to-end tests (build/tests/e2e/pnxkeys)
in tmux and sends each key of a table the way a serial line or a slow
network delivers it: byte by byte (tmux send-keys -H), GAP ms apart plus
tmux's own time per command (1 ms a byte is about 9600 baud, 4 ms about
2400 baud). Each key must come out as its DOS key code; a lone Esc must
stay Esc. Prints the keys that did not, and a summary.

usage: slow_link_keys.py BUILD_DIR [--gap MS] [--term TERM]
"""
import argparse, os, statistics, subprocess, sys, time


ALT = [30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44]
KEYS = [
    ("a", b"a", ord("a")), ("Enter", b"\r", 13), ("Esc", b"\x1b", 27), ("Tab", b"\t", 9),
    ("Backspace", b"\x7f", 8), ("Shift-Tab", b"\x1b[Z", -15),
    ("Up", b"\x1bOA", -72), ("Down", b"\x1b[B", -80), ("Left", b"\x1bOD", -75), ("Right", b"\x1b[C", -77),
    ("Home", b"\x1b[1~", -71), ("End", b"\x1bOF", -79), ("PgUp", b"\x1b[5~", -73), ("PgDn", b"\x1b[6~", -81),
    ("Ins", b"\x1b[2~", -82), ("Del", b"\x1b[3~", -83),
    ("Ctrl-Left", b"\x1b[1;5D", -115), ("Ctrl-Right", b"\x1b[1;5C", -116),
    ("Alt-Backspace", b"\x1b\x7f", -14),
    ("F1 (SS3)", b"\x1bOP", -59), ("F1 (Linux)", b"\x1b[[A", -59), ("F5", b"\x1b[15~", -63),
    ("F10", b"\x1b[21~", -68),
] + [("Alt-" + c, b"\x1b" + c.encode(), -ALT[i]) for i, c in enumerate("abcdefghijklmnopqrstuvwxyz")]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--gap", type=float, default=1.0)
    ap.add_argument("--term", default="xterm-256color")
    a = ap.parse_args()
    keys = os.path.join(os.path.abspath(a.build), "tests", "e2e", "pnxkeys")
    server = "pnx-slow-%d" % os.getpid()
    tmux = ["tmux", "-L", server]
    subprocess.run(tmux + ["-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "-s", "k",
                           "env TERM=%s %s" % (a.term, keys)], check=True)
    def line(n):
        out = subprocess.run(tmux + ["capture-pane", "-p", "-t", "k"], capture_output=True, text=True).stdout
        rows = out.split("\n")
        return rows[n - 1] if len(rows) >= n else ""
    failed, gaps = [], []
    try:
        deadline = time.monotonic() + 5
        while "PNXKEYS" not in line(1) and time.monotonic() < deadline:
            time.sleep(0.05)
        for count, (name, data, code) in enumerate(KEYS, 1):
            last = None
            for i, byte in enumerate(data):
                now = time.perf_counter()
                if last is not None:
                    gaps.append((now - last) * 1000)
                last = now
                subprocess.run(tmux + ["send-keys", "-t", "k", "-H", "%02x" % byte], check=True)
                if i + 1 < len(data):
                    time.sleep(a.gap / 1000.0)
            want = "count=%d key=%d." % (count, code)
            deadline = time.monotonic() + 2
            while want not in line(12) and time.monotonic() < deadline:
                time.sleep(0.02)
            if want not in line(12):
                failed.append("%s: %s" % (name, line(12).strip()))
                break  # the count is off from here on
        subprocess.run(tmux + ["send-keys", "-t", "k", "-H", "11"])
    finally:
        subprocess.run(tmux + ["kill-server"], capture_output=True)
    for f in failed:
        print("not decoded:", f)
    print("%s, bytes sent one at a time, %.1f ms apart (median, max %.1f): %d of %d keys decoded" % (
        a.term, statistics.median(gaps) if gaps else 0, max(gaps) if gaps else 0, len(KEYS) - len(failed) if not failed else
        KEYS.index(next(k for k in KEYS if failed[0].startswith(k[0] + ":"))), len(KEYS)))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
