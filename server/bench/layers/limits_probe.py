#!/usr/bin/env python3
"""Sends one floor server the requests a hostile or careless client sends and
prints what the library answers to each: long and many headers, a head
trickled a byte a second, duplicate Content-Length, Content-Length with
Transfer-Encoding, Expect: 100-continue, and 20 connections from one address.

  limits_probe.py PORT
"""
import socket
import sys
import time

COLUMN = b"/Quorvex//Quorvex_Names.php"


def head_with(headers):
    return b"GET " + COLUMN + b" HTTP/1.1\r\nHost: 127.0.0.1\r\n" + b"".join(headers) + b"\r\n"


def reply(sock, wait=3.0, after=0.3):
    """Status lines the server sent (or what happened), and whether it closed
    within `after` seconds of its last byte."""
    sock.settimeout(wait)
    data = b""
    closed = False
    try:
        while True:
            chunk = sock.recv(65536)
            if not chunk:
                closed = True
                break
            data += chunk
            sock.settimeout(after)
    except socket.timeout:
        pass
    except ConnectionResetError:
        closed = True
        data += b"(reset)"
    statuses = [line.decode(errors="replace") for line in data.split(b"\r\n") if line.startswith(b"HTTP/1.")]
    seen = " | ".join(statuses) if statuses else (data[:40].decode(errors="replace") or "nothing")
    return seen + (", closed" if closed else ", left open")


def send(port, raw, wait=3.0):
    with socket.create_connection(("127.0.0.1", port)) as sock:
        sock.sendall(raw)
        return reply(sock, wait)


def trickle(port):
    """A head sent one byte a second: when does the server let go?"""
    start = time.monotonic()
    with socket.create_connection(("127.0.0.1", port)) as sock:
        sock.sendall(b"GET " + COLUMN + b" HTTP/1.1\r\nHost: 127.0.0.1\r\n")
        sock.settimeout(1.0)
        line = b"X-Slow: a\r\n"
        sent = 0
        while time.monotonic() - start < 20:
            try:
                sock.send(line[sent % len(line):][:1])
                sent += 1
                data = sock.recv(4096)
                first = data.split(b"\r\n")[0].decode(errors="replace") or "closed"
                return f"{first} after {time.monotonic() - start:.1f} s"
            except socket.timeout:
                continue
            except OSError as error:
                return f"{error.__class__.__name__} after {time.monotonic() - start:.1f} s"
    return "still open after 20 s"


def expect_continue(port):
    body = b"a" * 2048
    with socket.create_connection(("127.0.0.1", port)) as sock:
        sock.sendall(b"POST /Quorvex/Quorvex_sendreplay.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                     b"Content-Length: 2048\r\nExpect: 100-continue\r\n\r\n")
        sock.settimeout(2.0)
        try:
            interim = sock.recv(4096).split(b"\r\n")[0].decode(errors="replace")
        except socket.timeout:
            interim = "nothing within 2 s"
        sock.sendall(body)
        return f"before the body: {interim}; after it: {reply(sock)}"


def one_address(port, count=20):
    socks = [socket.create_connection(("127.0.0.1", port)) for _ in range(count)]
    for sock in socks:
        try:
            sock.sendall(head_with([]))
        except OSError:
            pass
    outcomes = {}
    for sock in socks:
        seen = reply(sock, 2.0, 0.02)
        outcomes[seen] = outcomes.get(seen, 0) + 1
        sock.close()
    return "; ".join(f"{n} x {seen}" for seen, n in outcomes.items())


def main():
    port = int(sys.argv[1])
    post = b"POST /Quorvex/Quorvex_sendscore.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
    cases = [
        ("one 9 KiB header", lambda: send(port, head_with([b"X-Big: " + b"a" * 9000 + b"\r\n"]))),
        ("one 40 KiB header", lambda: send(port, head_with([b"X-Big: " + b"a" * 40000 + b"\r\n"]))),
        ("100 small headers", lambda: send(port, head_with([b"X-N%d: v\r\n" % i for i in range(100)]))),
        ("1,000 small headers", lambda: send(port, head_with([b"X-N%d: v\r\n" % i for i in range(1000)]))),
        ("Content-Length twice, equal", lambda: send(port, post + b"Content-Length: 3\r\nContent-Length: 3\r\n\r\nabc")),
        ("Content-Length 3 and 5", lambda: send(port, post + b"Content-Length: 3\r\nContent-Length: 5\r\n\r\nabcde")),
        ("Content-Length and chunked", lambda: send(
            port, post + b"Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n")),
        ("Expect: 100-continue", lambda: expect_continue(port)),
        ("20 connections, one address", lambda: one_address(port)),
        ("head a byte a second", lambda: trickle(port)),
    ]
    for name, case in cases:
        print(f"  {name:30} {case()}", flush=True)


if __name__ == "__main__":
    main()
