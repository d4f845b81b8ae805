#!/usr/bin/env python3
"""Time from the Esc that leaves the exit dialog to the end of the program.

Runs pnx (no title screen) on the sample kit in a pseudo-terminal of 80x25,
opens the exit dialog with Esc, then sends the Esc that ends the program and
measures until the process has ended, terminal restore included. The lone
Esc waits for the key decoder's escape delay, as a user's would.

usage: exit_time.py BUILD_DIR [RUNS] [TERM]
"""
import fcntl, os, pty, select, shutil, statistics, struct, sys, tempfile, termios, time

def read_until(fd, text, timeout=10.0):
    seen = b""
    end = time.monotonic() + timeout
    while text not in seen:
        left = end - time.monotonic()
        if left <= 0:
            raise RuntimeError("no %r on the screen" % text)
        if select.select([fd], [], [], left)[0]:
            try:
                seen += os.read(fd, 65536)
            except OSError:
                break
    return seen

def one_run(build, term):
    folder = tempfile.mkdtemp(prefix="pnx-exit-")
    kit = os.path.join(build, "kit")
    for name in os.listdir(kit):
        if "." in name and not name.endswith(".cmake"):
            shutil.copy(os.path.join(kit, name), folder)
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(folder)
        os.environ["TERM"] = term
        os.execv(os.path.join(build, "src", "shell", "pnx"), ["pnx", "/NL"])
    read_until(fd, b"Highlight")
    time.sleep(0.2)
    os.write(fd, b"\x1b")
    read_until(fd, b"about to exit")
    time.sleep(0.2)
    start = time.monotonic()
    os.write(fd, b"\x1b")
    tail = b""
    while True:  # drain the output until the process has gone
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            if status != 0:
                raise RuntimeError("pnx ended with status %d: %r" % (status, tail[-300:]))
            break
        if select.select([fd], [], [], 0.001)[0]:
            try:
                tail += os.read(fd, 65536)
            except OSError:
                pass
    elapsed = time.monotonic() - start
    os.close(fd)
    shutil.rmtree(folder)
    return elapsed * 1000

def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    term = sys.argv[3] if len(sys.argv) > 3 else "xterm-256color"
    times = [one_run(build, term) for _ in range(runs)]
    print("Esc to exit (%s, %d runs): median %.1f ms, min %.1f ms, max %.1f ms"
          % (term, runs, statistics.median(times), min(times), max(times)))

if __name__ == "__main__":
    main()
