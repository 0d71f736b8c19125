#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Plays a keyboard game with the Orca screen reader listening, and checks what it says.

    tests/e2e/orca.py BINARY

Brings up a session of its own (Xvfb, a D-Bus session bus, the accessibility bus, speech-dispatcher
speaking into a null sound device, Orca), starts the program, gives its window the keyboard focus,
then presses the keys of STEPS one by one. After each key it waits until Orca has said what it
expected and has gone quiet, and compares what Orca spoke since that key with the step's phrases.
Every process it starts is ended again, by its process group, whatever happens.

ORCA_TRANSCRIPT=1 prints what was heard at every step, also when it passes.
"""
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

TITLE = "Delivery app title"


class Step:
    """One key and what Orca must say after it. A key "click:NAME" is instead a mouse click in the
    middle of the control whose accessible name begins with NAME, where AT-SPI places it.

    `say` and `never` are regular expressions, matched case-insensitively against each utterance
    Orca spoke after the key (a phrase may also span the whole of what was said, joined by " | ").
    Every `say` must match; no `never` may.
    """

    def __init__(self, key, say, never=(), why=""):
        self.key, self.say, self.never, self.why = key, list(say), list(never), why


def cell(row, column, mark="empty"):
    return rf"row {row}, column {column}, {mark}\b"


def board(*rows):
    """What Control+B reads: each row's three cells, then the state of the game."""
    return "".join(rf"row {number}: {cells}\. " for number, cells in enumerate(rows, 1)).rstrip()


# A keyboard game as a blind player plays it: X takes the top row (cells 1, 2, 3), O plays 4 and 5.
# The first step gives the window the keyboard focus instead of pressing a key. Orca echoes each key
# by name ("tab", "space", "left shift") before it reads what the key did.
# A mark is heard only when focus comes back to its cell: Orca 43 drops the name-changed event of
# the focused cell, which Qt 6.4 sends without the new name. Whose turn it is comes once a move, in
# its announcement: the cells do not say it, so neither focus nor "where am I" on a cell repeats it.
TURN_TWICE = r"to play\b.*\bto play\b"
STEPS = [
    Step(None, [re.escape(TITLE), r"new game\. control\+b reads the board",
                cell(1, 1) + " push button"],
         why="the window gets the focus, and with it the first cell of a new game"),
    Step("ctrl+b", [board("empty, empty, empty", "empty, empty, empty", "empty, empty, empty")
                    + r" X to play"],
         never=[r"push button"], why="the whole board read out, focus staying on its cell"),
    Step("space", [r"X in row 1, column 1\. O to play"], never=[TURN_TWICE],
         why="X plays row 1, column 1"),
    Step("Down", [cell(2, 1) + " push button"]),
    Step("Return", [r"O in row 2, column 1\. X to play"], never=[TURN_TWICE],
         why="O plays row 2, column 1"),
    Step("Up", [cell(1, 1, "X") + " push button"], why="X's mark is in its cell"),
    Step("Right", [cell(1, 2) + " push button"]),
    Step("space", [r"X in row 1, column 2\. O to play"], never=[TURN_TWICE],
         why="X plays row 1, column 2"),
    Step("Down", [cell(2, 2) + " push button"]),
    Step("space", [r"O in row 2, column 2\. X to play"], never=[TURN_TWICE],
         why="O plays row 2, column 2"),
    Step("ctrl+b", [board("X, X, empty", "O, O, empty", "empty, empty, empty") + r" X to play"],
         never=[r"push button"], why="the board in mid-game"),
    Step("Up", [cell(1, 2, "X") + " push button"]),
    Step("space", [r"row 1, column 2 is taken\. X to play"], never=[TURN_TWICE],
         why="a press on a taken cell"),
    Step("KP_Enter", [cell(1, 2, "X") + " push button"], never=[r"to play"],
         why="where am I: the cell and its mark, the turn having just been said"),
    Step("Right", [cell(1, 3) + " push button"]),
    Step("Return", [r"X in row 1, column 3\. PLAYER1 is the winner !!"],
         why="X plays row 1, column 3 and wins"),
    Step("Down", [cell(2, 3) + " push button"]),
    Step("space", [r"the game is over\. PLAYER1 is the winner !!.*control\+N"],
         never=[cell(2, 3, "O")], why="a press after the win changes nothing"),
    Step("KP_Enter", [cell(2, 3) + " push button"], never=[r"winner"],
         why="where am I: the cell, who won having just been said"),
    Step("ctrl+b", [board("X, X, X", "O, O, empty", "empty, empty, empty")
                    + r" PLAYER1 is the winner !! control\+N starts a new game"],
         never=[r"push button"], why="the board after the win, and how to start again"),
    Step("Up", [cell(1, 3, "X") + " push button"], why="the winning mark is in its cell"),
    Step("shift+Tab", [cell(1, 2, "X") + " push button"], why="Shift+Tab goes back in reading order"),
    Step("shift+Tab", [cell(1, 1, "X") + " push button"]),
    Step("shift+Tab", [r"^open menu push button"]),
    Step("space", [r"menu opened", r"^3 en raya push button", r"starts a new game on top"],
         why="the side menu opens with focus on its entry"),
    Step("Escape", [r"^open menu push button"], why="Esc closes the menu, focus back on its icon"),
    Step("Tab", [cell(1, 1, "X") + " push button"], why="the game is still there"),
    Step("ctrl+n", [r"new game", cell(1, 1) + " push button"],
         never=[r"row \d, column \d, [xo]\b"], why="a new game, focus on its first cell"),
    Step("Right", [cell(1, 2) + " push button"]),
    Step("shift+Tab", [cell(1, 1) + " push button"]),
    Step("shift+Tab", [r"^open menu push button"]),
    Step("space", [r"menu opened", r"^3 en raya push button"]),
    Step("Return", [r"new game", cell(1, 1) + " push button"],
         why="the menu's entry starts a new game, focus on its first cell"),
    # Whether Orca reads the clicked cell is Orca's own race: where it handles the mouse press
    # after the focus has already moved, it takes the cell as its focus without a word. "Where am
    # I" then shows where the focus is.
    Step("click:row 3, column 3", [r"X in row 3, column 3\. O to play"], never=[TURN_TWICE],
         why="a mouse player's move: the turn is told once"),
    Step("KP_Enter", [cell(3, 3, "X") + " push button"], never=[r"to play"],
         why="where am I: focus came to the clicked cell, with its mark"),
]

PER_STEP = 30.0  # seconds Orca may take to say what a step expects
QUIET = 1.5  # seconds without a line in Orca's log that count as "done speaking"
OVERALL = 270.0  # seconds for the whole run, under CTest's timeout, so the cleanup still runs


def fail(message):
    raise SystemExit(f"orca: {message}")


class Session:
    """The processes of one private desktop session; each in a process group of its own."""

    def __init__(self, work):
        self.work = work
        self.processes = []
        self.keep = []  # descriptors to close once the processes are gone
        # What our processes start and leave behind (the accessibility registry, a bus whose
        # launcher has gone) becomes our child rather than init's, so that it can be ended and
        # reaped here too.
        PR_SET_CHILD_SUBREAPER = 36
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        home = os.path.join(work, "home")
        runtime = os.path.join(work, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        os.chmod(runtime, 0o700)
        self.env = {
            key: value
            for key, value in os.environ.items()
            if not key.startswith(("DBUS_", "AT_SPI", "XDG_", "QT_", "GTK_", "WAYLAND", "SPEECHD"))
        }
        self.env.update(
            HOME=home,
            XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=os.path.join(home, ".config"),
            XDG_DATA_HOME=os.path.join(home, ".local", "share"),
            XDG_CACHE_HOME=os.path.join(home, ".cache"),
            XDG_STATE_HOME=os.path.join(home, ".local", "state"),
            GSETTINGS_BACKEND="memory",
            NO_AT_BRIDGE="0",
            LANG="C.UTF-8",
            LC_ALL="C.UTF-8",
        )
        self.env.pop("DISPLAY", None)
        for key in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            os.makedirs(self.env[key], exist_ok=True)

    def start(self, argv, **kwargs):
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        kwargs.setdefault("env", self.env)
        process = subprocess.Popen(argv, start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def stop(self):
        # Newest first: the program before Orca, Orca before the buses it talks to.
        for process in reversed(self.processes):
            for sig, grace in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
                try:
                    os.killpg(process.pid, sig)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(timeout=grace)
                except subprocess.TimeoutExpired:
                    continue
                # The leader is gone; what it started in its group may not be.
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                break
        self.processes.clear()
        self.reap()
        for fd in self.keep:
            os.close(fd)
        self.keep.clear()

    def reap(self):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                return  # no child left, alive or not
            if pid == 0:
                for child in children():
                    try:
                        os.kill(child, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
                time.sleep(0.1)
        print(f"orca: processes left running: {children()}", file=sys.stderr)

    def run(self, argv, timeout=20):
        """A short command in this session; one that hangs counts as failed."""
        try:
            return subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                                  text=True, timeout=timeout, start_new_session=True)
        except subprocess.TimeoutExpired:
            return subprocess.CompletedProcess(argv, -1, "", f"no answer in {timeout} s")


def children():
    """Our children still running, by process id."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == os.getpid() and fields[0] != "Z":
                found.append(int(entry))
    return found


def wait_for(what, condition, timeout, interval=0.1):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            fail(f"gave up waiting for {what} after {timeout:.0f} s")
        time.sleep(interval)


def start_x(session):
    read_end, write_end = os.pipe()
    # Xvfb picks a free display and writes its number into the pipe once it takes connections.
    session.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
                  pass_fds=[write_end], stdout=subprocess.DEVNULL,
                  stderr=open(os.path.join(session.work, "xvfb-log"), "w"))
    os.close(write_end)
    # The reading end stays open while Xvfb runs: it stops with "Cannot write display number" when
    # the pipe is closed before it has written the whole line.
    session.keep.append(read_end)
    number = b""
    deadline = time.monotonic() + 30
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([read_end], [], [], 1)
        if ready:
            chunk = os.read(read_end, 64)
            if not chunk:
                break
            number += chunk
    if not number.strip().isdigit():
        fail("Xvfb did not report a display")
    session.env["DISPLAY"] = f":{number.decode().strip()}"


def start_buses(session):
    bus = session.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    ready, _, _ = select.select([bus.stdout], [], [], 30)
    address = bus.stdout.readline().strip() if ready else ""
    if not address:
        fail("the D-Bus session bus did not start")
    session.env["DBUS_SESSION_BUS_ADDRESS"] = address

    session.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    # Ask for the accessibility bus only once its launcher owns the name: a call before that would
    # have the session bus start a second launcher of its own.
    def owned():
        reply = session.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                             "string:org.a11y.Bus"])
        return "boolean true" in reply.stdout

    wait_for("the accessibility bus launcher", owned, 30, 0.2)

    def address_given():
        reply = session.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                             "/org/a11y/bus", "org.a11y.Bus.GetAddress"])
        return reply.returncode == 0 and "unix:" in reply.stdout

    wait_for("the accessibility bus address", address_given, 30, 0.2)


def start_speech(session):
    # speech-dispatcher reads its user configuration from XDG_CONFIG_HOME; a copy of the system's
    # with the eSpeak NG module and ALSA, which ~/.asoundrc sends into a null device. Autospawn stays
    # off, so a client that comes too early cannot start a server outside this session.
    config = os.path.join(session.env["XDG_CONFIG_HOME"], "speech-dispatcher")
    shutil.copytree("/etc/speech-dispatcher", config)
    with open(os.path.join(config, "speechd.conf"), "a") as conf:
        conf.write('\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                   "DefaultModule espeak-ng\n"
                   'AudioOutputMethod "alsa"\n'
                   "DisableAutoSpawn\n")
    with open(os.path.join(session.env["HOME"], ".asoundrc"), "w") as asoundrc:
        asoundrc.write("pcm.!default { type null }\n")
    logs = os.path.join(session.work, "speechd-logs")
    os.makedirs(logs)
    speechd = session.start(["speech-dispatcher", "-s", "-t", "0", "-C", config, "-L", logs],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    socket = os.path.join(session.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")

    def listening():
        if speechd.poll() is not None:
            fail(f"speech-dispatcher exited with {speechd.returncode}; its logs are in {logs}")
        return os.path.exists(socket)

    wait_for("speech-dispatcher's socket", listening, 30)


class OrcaLog:
    """Orca's debug log, read from a pseudo-terminal so that every line comes as it is written."""

    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:voice=\S+|\{.*\})?$")

    def __init__(self, master, copy_path):
        self.master = master
        self.copy = open(copy_path, "w", errors="replace")
        self.lock = threading.Condition()
        self.spoken = []  # what Orca said, in order
        self.dropped = []  # (how much had been said then, the line) for what Orca could not speak
        self.last_line = time.monotonic()
        self.closed = False
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                with self.lock:
                    self.closed = True
                    self.lock.notify_all()
                return
            pending += chunk
            *lines, pending = pending.split(b"\n")
            with self.lock:
                for raw in lines:
                    line = raw.decode("utf-8", "replace").rstrip("\r")
                    self.copy.write(line + "\n")
                    match = self.SPOKEN.search(line)
                    if match:
                        self.spoken.append(match.group(1).strip())
                    elif "bad content sent to speak()" in line or "ERROR: Could not process" in line:
                        self.dropped.append((len(self.spoken), line.strip()))
                self.last_line = time.monotonic()
                self.lock.notify_all()

    def mark(self):
        with self.lock:
            return len(self.spoken)

    def since(self, mark):
        with self.lock:
            return list(self.spoken[mark:])

    def dropped_since(self, mark):
        with self.lock:
            return [line for said, line in self.dropped if said >= mark]

    def quiet_for(self):
        with self.lock:
            return time.monotonic() - self.last_line

    def flush(self):
        with self.lock:
            self.copy.flush()


def heard(phrase, utterances):
    pattern = re.compile(phrase, re.IGNORECASE)
    return any(pattern.search(text) for text in utterances + [" | ".join(utterances)])


def listen(log, mark, done, timeout):
    """What Orca said after `mark`, once `done(said)` holds and the log has been quiet a while."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        said = log.since(mark)
        if done(said) and said and log.quiet_for() >= QUIET:
            return said, True
        time.sleep(0.1)
    return log.since(mark), False


def start_orca(session, deadline):
    # Orca refuses to start while another Orca of the same user runs (and --replace would kill it).
    def alone():
        others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True,
                                text=True).stdout.split()
        return not others

    wait_for("other Orca processes of this user to end", alone,
             min(120, deadline - time.monotonic() - 60), 0.5)

    master, slave = os.openpty()
    log = OrcaLog(master, os.path.join(session.work, "orca-debug.log"))
    output = os.path.join(session.work, "orca-output")
    orca = session.start(["orca", f"--debug-file={os.ttyname(slave)}"], stdout=open(output, "w"),
                         stderr=subprocess.STDOUT)
    # Our end of the terminal side stays open: while no process holds it, reading the other side
    # fails, as if Orca had closed its log.
    session.keep.append(slave)

    def on(said):
        if orca.poll() is not None:
            with open(output) as out:
                fail(f"Orca exited with {orca.returncode}: {out.read().strip()}")
        return heard(r"^screen reader on\.?$", said)

    said, ok = listen(log, 0, on, min(60, deadline - time.monotonic()))
    if not ok:
        fail(f'Orca did not say "Screen reader on." (it said {said})')
    return log


def focus_program(session, binary, deadline):
    env = dict(session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = session.start([binary], env=env, stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(session.work, "program-stderr"), "w"))

    def window():
        if program.poll() is not None:
            fail(f"the program exited with {program.returncode}")
        found = session.run(["xdotool", "search", "--name", f"^{TITLE}$"])
        return found.stdout.split()[0] if found.stdout.split() else None

    wid = wait_for(f'a window titled "{TITLE}"', window, min(60, deadline - time.monotonic()), 0.2)
    # No window manager: the window gets the keyboard focus only when it is given.
    focused = session.run(["xdotool", "windowfocus", "--sync", wid], timeout=30)
    if focused.returncode != 0:
        fail(f"could not focus the window: {focused.stderr}")
    return wid


def click(session, name):
    """Clicks, as a mouse player would, the middle of the program's control whose accessible name
    begins with name, where AT-SPI places it; asked in a process of its own on the session's bus."""
    support = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support")
    found = session.run([sys.executable, "-c", f"""
import sys
sys.path.insert(0, {support!r})
import accessibility
window = accessibility.find_window(10)
for _, node, (x, y, width, height) in accessibility.showing(window) if window else ():
    if node.name.startswith({name!r}):
        print(x + width // 2, y + height // 2)
        break
"""], timeout=30)
    middle = found.stdout.split()
    if len(middle) != 2:
        fail(f'no control named "{name}..." through AT-SPI: {found.stderr.strip()}')
    clicked = session.run(["xdotool", "mousemove", "--sync", *middle, "click", "1"], timeout=30)
    if clicked.returncode != 0:
        fail(f'xdotool could not click "{name}": {clicked.stderr}')


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: orca.py BINARY")
    binary = os.path.abspath(sys.argv[1])
    show = os.environ.get("ORCA_TRANSCRIPT") == "1"
    deadline = time.monotonic() + OVERALL

    # CTest and a shell's Ctrl+C end this script with a signal: turn it into an exit so the
    # processes below are ended too.
    def leave(signum, _frame):
        raise SystemExit(f"orca: stopped by signal {signum}")

    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, leave)

    work = tempfile.mkdtemp(prefix="raya-orca-")
    session = Session(work)
    log = None
    passed = False
    try:
        start_x(session)
        start_buses(session)
        start_speech(session)
        log = start_orca(session, deadline)
        print("orca: Orca is running")

        for number, step in enumerate(STEPS, 1):
            remaining = deadline - time.monotonic()
            if remaining < 5:
                fail(f"out of time before step {number}")
            mark = log.mark()
            timeout = min(PER_STEP, remaining)
            if step.key is None:
                focus_program(session, binary, deadline)
                # The program's start-up and its first accessibility tree come with this step.
                timeout = min(2 * PER_STEP, remaining)
            elif step.key.startswith("click:"):
                click(session, step.key.removeprefix("click:"))
            else:
                pressed = session.run(["xdotool", "key", step.key], timeout=30)
                if pressed.returncode != 0:
                    fail(f"step {number}: xdotool could not send {step.key}: {pressed.stderr}")
            said, _ = listen(log, mark, lambda said: all(heard(p, said) for p in step.say),
                             timeout)
            missing = [p for p in step.say if not heard(p, said)]
            unwanted = [p for p in step.never if heard(p, said)]
            key = step.key or "(the window gets the focus)"
            if show or missing or unwanted:
                print(f"orca: step {number} {key}: {said}")
            if missing or unwanted:
                lines = [f"step {number} ({step.why or 'no note'}): after {key}"]
                if missing:
                    lines.append(f"  expected to hear: {missing}")
                if unwanted:
                    lines.append(f"  must not hear:    {unwanted}")
                lines.append("  Orca said:")
                lines += [f"    '{text}'" for text in said] or ["    (nothing)"]
                dropped = log.dropped_since(mark)
                if dropped:
                    # Events Orca received but could not turn into speech, such as a changed name
                    # that arrives without its text.
                    lines.append("  Orca's log also has:")
                    lines += [f"    {line}" for line in dropped]
                fail("\n".join(lines))
        passed = True
        print(f"orca: passed, {len(STEPS)} steps")
    finally:
        # A second signal must not cut the cleanup short.
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(sig, signal.SIG_IGN)
        session.stop()
        if log is not None:
            log.flush()
        if passed or os.environ.get("CI") == "true":
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"orca: Orca's debug log and the session's files are in {work}", file=sys.stderr)


if __name__ == "__main__":
    main()
