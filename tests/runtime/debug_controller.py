#!/usr/bin/env python3
"""The controller's side of the script debugger, for the debugger test: listens on 127.0.0.1, prints
"PORT <n>", takes the script's connection and plays one session over the line protocol documented in the
debugger module. Every line is echoed ("> " sent, "< " received); the last line is "RESULT ok" or
"RESULT fail <why>" (exit status 0 or 1).

    debug_controller.py <script file name> [session]

Sessions: "play" (the default) steps through the script; "silent" sends nothing once the script paused and
waits for it to hang up; "endless-line" sends up to 512 MiB without a newline and prints "SENT <bytes>" once
the script hung up.
"""
import re
import socket
import sys


class Session:
    def __init__(self, conn):
        self.file = conn.makefile("rwb")

    def send(self, line):
        print("> " + line, flush=True)
        self.file.write(line.encode() + b"\n")
        self.file.flush()

    def receive(self):
        raw = self.file.readline()
        if not raw:
            raise EOFError("the script closed the connection")
        line = raw.decode().rstrip("\n")
        print("< " + line, flush=True)
        return line

    def expect(self, pattern):
        line = self.receive()
        match = re.fullmatch(pattern, line)
        if not match:
            raise AssertionError("expected /%s/, got %r" % (pattern, line))
        return match

    def command(self, line, pattern="OK"):
        self.send(line)
        return self.expect(pattern)

    def listing(self, line):
        """A command answered with "OK <n>" and n lines."""
        count = int(self.command(line, r"OK (\d+)").group(1))
        return [self.receive() for _ in range(count)]


def play(s, script):
    where = r" (\d+) (.*%s)" % re.escape(script)
    s.expect(r"PAUSED start" + where)
    s.command("SETB 7 " + script)
    s.command("RUN")
    # Stopped in the loop's first round, before x is bound.
    s.expect(r"PAUSED breakpoint 7" + r" (.*%s)" % re.escape(script))
    names = s.listing("LOCALS 1")
    assert "total 0" in names and "i 1" in names, names
    assert not any(n.startswith("x ") for n in names), names
    s.command("STEP")
    s.expect(r"PAUSED step 8 .*")
    assert "x 10" in s.listing("LOCALS 1")
    s.command("EVAL 1 x + total, 'a\\nb'", r'OK 10, "a\\nb"')
    s.command("EVAL 1 nosuch(", r"ERR .*")
    # Into double(), whose caller is frame 2.
    s.command("STEP")
    s.expect(r"PAUSED step 2 .*")
    frames = s.listing("STACK")
    assert re.fullmatch(r"1 2 Lua double .*", frames[0]) and re.fullmatch(r"2 8 main \? .*", frames[1]), frames
    s.command("EVAL 2 x", "OK 10")
    s.command("EVAL 1 n", "OK 10")
    # Out of double(): Lua reports no new line for the rest of line 8, so the next is the loop's line 6, with
    # the sum stored.
    s.command("OUT")
    s.expect(r"PAUSED step 6 .*")
    assert len(s.listing("STACK")) == len(frames) - 1
    assert "total 20" in s.listing("LOCALS 1")
    # Over: line by line through the loop's next round, without stopping inside double().
    s.command("DELB 7 " + script)
    for line in (7, 8, 6):
        s.command("OVER")
        s.expect(r"PAUSED step %d .*" % line)
    s.command("SETB 10 " + script)
    s.command("RUN")
    s.expect(r"PAUSED breakpoint 10 .*")
    s.command("EVAL 1 total", "OK 120")
    s.command("RUN")
    # The script runs to its end and stops the debugger: the connection closes.
    try:
        line = s.receive()
        raise AssertionError("unexpected %r" % line)
    except EOFError:
        pass


def hung_up(s):
    """True once the script closed the connection (it sends nothing more while detached)."""
    try:
        return s.file.read(1) == b""
    except ConnectionError:
        return True


def silent(s, script):
    s.expect(r"PAUSED start .*")
    assert hung_up(s), "the script still holds the connection"


def endless_line(s, script):
    s.expect(r"PAUSED start .*")
    block = b"x" * (1 << 20)
    sent = 0
    try:
        while sent < 512 << 20:
            s.file.write(block)
            s.file.flush()
            sent += len(block)
    except ConnectionError:
        pass
    print("SENT %d" % sent, flush=True)
    assert sent < 512 << 20, "the script took half a gigabyte of one line"


SESSIONS = {"play": play, "silent": silent, "endless-line": endless_line}


def main():
    script = sys.argv[1]
    session = SESSIONS[sys.argv[2] if len(sys.argv) > 2 else "play"]
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    listener.settimeout(20)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    try:
        conn, _ = listener.accept()
        conn.settimeout(20)
        session(Session(conn), script)
    except Exception as error:  # noqa: BLE001  (any failure is the result)
        print("RESULT fail %s: %s" % (type(error).__name__, error), flush=True)
        sys.exit(1)
    print("RESULT ok", flush=True)


if __name__ == "__main__":
    main()
