"""pnx (or any program) on a pseudo-terminal of 80x25, driven as a user would.

Shared by user_keys.py and class_load.py: a scratch copy of the sample kit,
the program started on a pty, keys written, frames read back, the process's
CPU time from /proc/PID/schedstat.
"""
import fcntl, os, pty, select, shutil, struct, tempfile, termios, time

# Keys as an xterm sends them in keypad-transmit mode (pnx turns it on).
KEYS = {
    "right": b"\x1bOC", "left": b"\x1bOD", "up": b"\x1bOA", "down": b"\x1bOB",
    "enter": b"\r", "esc": b"\x1b", "alt-f": b"\x1bf",
}

# From the main menu to the wage page of the kit's three-year proposal MGMT1
# with the output window list's first window open; then "n" steps through the
# windows (Workforce .. Severance Payments, modes 2, 5, 6, 7 and 8).
OPEN_FIRST_WINDOW = [
    (KEYS["alt-f"], b"Retrieve"), (b"r", b"MGMT1"), (KEYS["enter"], b"Highlight"),
    (b"2", b"Wage Changes"), (b"w", b"Percentage"), (KEYS["enter"], b"Adjust"),
    (b"w", b"Pay Period Select"), (KEYS["enter"], b"WinOff"),
]
WINDOWS = [
    "Workforce", "Output & Sales", "Cost of Layoffs", "Voluntary Severance", "Income Summary",
    "Annual Labor Costs", "Employee Paystub", "Benefit Summary", "Severance Payments",
]
WINDOW_MODES = [2, 5, 5, 2, 6, 7, 7, 8, 8]
# Each window's title, shown once the window is up.
WINDOW_TITLES = [
    "Workforce", "Output & Sales", "Layoffs", "VSP", "I/S ($Millions)", "G'ville Labor Costs",
    "Paystub", "Benefit Summary", "Severance Payments",
]


def readable(fd, timeout):
    """Whether fd has something to read within timeout seconds (poll: any fd number)."""
    p = select.poll()
    p.register(fd, select.POLLIN)
    return bool(p.poll(max(timeout, 0) * 1000.0))


def kit_folder(build):
    folder = tempfile.mkdtemp(prefix="pnx-pty-")
    kit = os.path.join(build, "kit")
    for name in os.listdir(kit):
        if "." in name and not name.endswith(".cmake"):
            shutil.copy(os.path.join(kit, name), folder)
    return folder


def cpu_ns(pid):
    """CPU time the process has used so far, user and system, in ns."""
    with open("/proc/%d/schedstat" % pid) as f:
        return int(f.read().split()[0])


def rss_kb(pid):
    """Resident and proportional set size (PSS counts shared pages split)."""
    rss = pss = 0
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Rss:"):
                    rss = int(line.split()[1])
                elif line.startswith("Pss:"):
                    pss = int(line.split()[1])
    except OSError:
        pass
    return rss, pss


class PtyProgram:
    def __init__(self, argv, folder=None, term="xterm-256color", cpus=None, wrapper=()):
        self.folder = folder
        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            if folder:
                os.chdir(folder)
            os.environ["TERM"] = term
            if cpus:
                os.sched_setaffinity(0, cpus)
            full = list(wrapper) + list(argv)
            os.execvp(full[0], full)
        self.pid, self.fd = pid, fd
        fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)
        self.seen = b""

    def read_some(self):
        try:
            data = os.read(self.fd, 65536)
        except (BlockingIOError, InterruptedError):
            return b""
        except OSError:
            return b""
        self.seen = (self.seen + data)[-65536:]
        return data

    def wait_for(self, text, timeout=10.0):
        end = time.monotonic() + timeout
        while text not in self.seen:
            left = end - time.monotonic()
            if left <= 0:
                raise RuntimeError("no %r on the screen" % text)
            if readable(self.fd, left):
                self.read_some()

    def drive(self, steps, settle=0.05, timeout=10.0):
        for keys, expect in steps:
            self.seen = b""
            os.write(self.fd, keys)
            self.wait_for(expect, timeout)
            time.sleep(settle)
            self.drain()

    def drain(self):
        while readable(self.fd, 0):
            if not self.read_some():
                break

    def key(self, keys, quiet=0.015):
        """Writes a key; returns (latency in s to the last byte of its answer,
        bytes of the answer). The answer ends when nothing more arrives for
        `quiet` seconds."""
        start = time.perf_counter()
        os.write(self.fd, keys)
        last, got = None, 0
        deadline = start + 2.0
        while True:
            timeout = (last + quiet if last else deadline) - time.perf_counter()
            if timeout <= 0 or not readable(self.fd, timeout):
                break
            data = self.read_some()
            if not data:
                break
            got += len(data)
            last = time.perf_counter()
        return ((last or start) - start), got

    def close(self):
        try:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        except OSError:
            pass
        os.close(self.fd)
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)


def percentile(values, p):
    if not values:
        return 0.0
    s = sorted(values)
    k = min(len(s) - 1, max(0, int(round(p / 100.0 * (len(s) - 1)))))
    return s[k]
