#!/usr/bin/env python3
"""A class on one server: many pnx sessions on ptys, each a team typing.

Starts SESSIONS pnx programs (no title screen, instructor menus), each on a
pseudo-terminal of 80x25 in its own copy of the sample kit, each with the
three-year proposal MGMT1 and an output window open over the wage page (the
windows taken in turn, Workforce .. Severance Payments). Then, for SECONDS,
every session types a key (the first raise a step right, then left) after a
pause drawn between MIN and MAX ms. Reported: the key latency (write to the
last byte of its frame) as median, 90th and 99th percentile over all keys,
the resident and proportional memory per session, and the CPU the sessions
used in total. With --cpus the pnx processes are confined to those CPUs
(the driver runs on the others), as on a smaller server.

Not part of `make test`: one full run takes about a minute and a half.

usage: class_load.py BUILD_DIR [--sessions N] [--seconds S] [--min MS] [--max MS]
                     [--cpus 0,1] [--pnx PATH]
"""
import argparse, heapq, os, random, select, statistics, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnx_pty as P


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--sessions", type=int, default=200)
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--min", type=float, default=100, help="shortest pause between keys, ms")
    ap.add_argument("--max", type=float, default=300, help="longest pause between keys, ms")
    ap.add_argument("--cpus", help="CPUs for the pnx processes, e.g. 0,1")
    ap.add_argument("--pnx")
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    pnx = a.pnx or os.path.join(build, "src", "shell", "pnx")
    rng = random.Random(a.seed)
    cpus = {int(c) for c in a.cpus.split(",")} if a.cpus else None
    if cpus:
        others = set(range(os.cpu_count())) - cpus
        if others:
            os.sched_setaffinity(0, others)

    sessions = []
    try:
        started = [P.PtyProgram([pnx, "/NL", "/IOR"], folder=P.kit_folder(build), cpus=cpus)
                   for _ in range(a.sessions)]
        for i, s in enumerate(started):
            sessions.append(s)
            s.wait_for(b"Highlight", 60)
            s.drive(P.OPEN_FIRST_WINDOW, settle=0, timeout=60)
            window = i % len(P.WINDOWS)
            for w in range(1, window + 1):
                s.drive([(b"n", P.WINDOW_TITLES[w].encode())], settle=0, timeout=60)
            s.drain()
        print("%d sessions up" % len(sessions))
        sys.stdout.flush()

        by_fd = {s.fd: s for s in sessions}
        poller = select.poll()
        for fd in by_fd:
            poller.register(fd, select.POLLIN)
        now = time.perf_counter()
        due = [(now + rng.uniform(a.min, a.max) / 1000.0, s.fd) for s in sessions]
        heapq.heapify(due)
        sent, last, step = {}, {}, {s.fd: 0 for s in sessions}
        latencies = []
        cpu_before = {s.fd: P.cpu_ns(s.pid) for s in sessions}
        start = time.perf_counter()
        end = start + a.seconds

        def settle(fd):
            if fd in sent and fd in last:
                latencies.append((last[fd] - sent[fd]) * 1e6)
            sent.pop(fd, None)
            last.pop(fd, None)

        while True:
            now = time.perf_counter()
            if now >= end:
                break
            while due[0][0] <= now:
                _, fd = heapq.heappop(due)
                settle(fd)
                keys = P.KEYS["right"] if step[fd] % 2 == 0 else P.KEYS["left"]
                step[fd] += 1
                sent[fd] = time.perf_counter()
                os.write(fd, keys)
                heapq.heappush(due, (sent[fd] + rng.uniform(a.min, a.max) / 1000.0, fd))
            timeout = max(0.0, min(due[0][0], end) - time.perf_counter())
            ready = poller.poll(timeout * 1000.0)
            stamp = time.perf_counter()
            for fd, _ in ready:
                if by_fd[fd].read_some() and fd in sent:
                    last[fd] = stamp
        time.sleep(0.05)
        for fd, _ in poller.poll(0):
            if by_fd[fd].read_some() and fd in sent:
                last[fd] = time.perf_counter()
        for s in sessions:
            settle(s.fd)
        wall = time.perf_counter() - start
        cpu = sum(P.cpu_ns(s.pid) - cpu_before[s.fd] for s in sessions) / 1e9
        mem = [P.rss_kb(s.pid) for s in sessions]
        keys = len(latencies)
        print("%d sessions%s, %.0f s, %d keys (%.0f a second): latency median %.0f us, "
              "p90 %.0f us, p99 %.0f us, max %.0f us" % (
                  len(sessions), " on CPUs " + a.cpus if a.cpus else "", wall, keys, keys / wall,
                  P.percentile(latencies, 50), P.percentile(latencies, 90),
                  P.percentile(latencies, 99), max(latencies) if latencies else 0))
        print("CPU of all sessions: %.2f s in %.0f s (%.2f cores), %.0f us a key" % (
            cpu, wall, cpu / wall, cpu * 1e6 / max(keys, 1)))
        print("memory per session: RSS median %d KB, PSS median %d KB" % (
            statistics.median(m[0] for m in mem), statistics.median(m[1] for m in mem)))
    finally:
        for s in sessions:
            s.close()


if __name__ == "__main__":
    main()
