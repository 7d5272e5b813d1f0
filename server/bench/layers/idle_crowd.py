#!/usr/bin/env python3
"""Holds a crowd of idle keep-alive connections against one server and
reports what they cost it and whether it still answers another client.

  idle_crowd.py PORT PID[,PID...] [CONNECTIONS]

Opens CONNECTIONS (10,000) connections, from 127.0.0.2 upwards (2,500 an
address, so one address's ephemeral ports are never the limit), reads one
column on each, and then leaves them idle. While they are held it times
fresh reads from 127.0.0.1 and sums the peak resident memory (VmHWM) of the
given processes (nginx's master and workers). Prints one line:
  opened N answered N still_open N probe_ms MEDIAN MAX peak_kib K
A probe that gets no reply within 5 s counts as 5000 ms.
"""
import selectors
import socket
import sys
import time

PATH = b"/Quorvex//Quorvex_Scores.php"
REQUEST = b"GET " + PATH + b" HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
PER_ADDRESS = 2500


def peak_kib(pids):
    total = 0
    for pid in pids:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    total += int(line.split()[1])
    return total


def open_crowd(port, count, deadline):
    """Connects `count` sockets without blocking; returns those that connected."""
    selector = selectors.DefaultSelector()
    pending = 0
    for i in range(count):
        sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        sock.setblocking(False)
        sock.bind((f"127.0.0.{2 + i // PER_ADDRESS}", 0))
        sock.connect_ex(("127.0.0.1", port))
        selector.register(sock, selectors.EVENT_WRITE)
        pending += 1
    connected = []
    while pending and time.monotonic() < deadline:
        for key, _ in selector.select(timeout=0.5):
            selector.unregister(key.fileobj)
            pending -= 1
            if key.fileobj.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR) == 0:
                connected.append(key.fileobj)
            else:
                key.fileobj.close()
    for key in list(selector.get_map().values()):
        key.fileobj.close()
    selector.close()
    return connected


def read_once_each(socks, deadline):
    """Sends one read on every socket; returns how many got a 200 back by the deadline."""
    selector = selectors.DefaultSelector()
    for sock in socks:
        try:
            sock.send(REQUEST)
            selector.register(sock, selectors.EVENT_READ)
        except OSError:
            pass
    answered = 0
    while selector.get_map() and time.monotonic() < deadline:
        for key, _ in selector.select(timeout=0.5):
            selector.unregister(key.fileobj)
            try:
                if key.fileobj.recv(65536).startswith(b"HTTP/1.1 200"):
                    answered += 1
            except OSError:
                pass
    selector.close()
    return answered


def still_open(socks):
    """Sockets the server has not closed (nothing readable, or a late reply)."""
    selector = selectors.DefaultSelector()
    for sock in socks:
        selector.register(sock, selectors.EVENT_READ)
    closed = 0
    for key, _ in selector.select(timeout=0):
        try:
            if key.fileobj.recv(65536, socket.MSG_PEEK) == b"":
                closed += 1
        except OSError:
            closed += 1
    selector.close()
    return len(socks) - closed


def probe_ms(port):
    start = time.monotonic()
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=5) as sock:
            sock.sendall(REQUEST)
            if not sock.recv(65536).startswith(b"HTTP/1.1 200"):
                return 5000.0
    except OSError:
        return 5000.0
    return (time.monotonic() - start) * 1000


def main():
    port = int(sys.argv[1])
    pids = [int(p) for p in sys.argv[2].split(",")]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
    socks = open_crowd(port, count, time.monotonic() + 30)
    answered = read_once_each(socks, time.monotonic() + 10)
    probes = sorted(probe_ms(port) for _ in range(5))
    print(f"opened {len(socks)} answered {answered} still_open {still_open(socks)} "
          f"probe_ms {probes[2]:.1f} {probes[-1]:.1f} peak_kib {peak_kib(pids)}")
    for sock in socks:
        sock.close()


if __name__ == "__main__":
    main()
