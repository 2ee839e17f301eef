#!/usr/bin/env python3
"""Console clients that behave badly, for the console tests: each connects to 127.0.0.1:<port>, does what
its scenario says, prints what happened and holds its connections until its standard input ends.

    console_client.py <port> <scenario> <count> [line]

Scenarios:
    unread <count> <line>   sends the line count times and never reads; prints "SENT"
    flood <count>           sends count lines "x" as fast as it can and never reads; prints "SENT" or, when the
                            console cut it off first, "CUT"
    idle <count>            opens count connections and sends nothing; prints "OPEN <count>"; once its input
                            ends, "CLOSED <n>": how many of them the console had closed by then
"""
import socket
import sys


def connect(port):
    return socket.create_connection(("127.0.0.1", port), timeout=20)


def closed_by_peer(sock):
    sock.setblocking(False)
    try:
        while True:
            data = sock.recv(65536)
            if not data:
                return True
    except BlockingIOError:
        return False
    except ConnectionError:
        return True


def main():
    port, scenario, count = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    held = []
    if scenario == "unread":
        sock = connect(port)
        sock.sendall((sys.argv[4] + "\n").encode() * count)
        held.append(sock)
        print("SENT", flush=True)
    elif scenario == "flood":
        sock = connect(port)
        try:
            sock.sendall(b"x\n" * count)
            print("SENT", flush=True)
        except (ConnectionError, socket.timeout):
            print("CUT", flush=True)
        held.append(sock)
    elif scenario == "idle":
        held = [connect(port) for _ in range(count)]
        print("OPEN %d" % count, flush=True)
    sys.stdin.read()
    if scenario == "idle":
        print("CLOSED %d" % sum(closed_by_peer(sock) for sock in held), flush=True)


if __name__ == "__main__":
    main()
