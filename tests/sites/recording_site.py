#!/usr/bin/env python3
"""A small HTTP site for tests that records every request byte for byte.

It listens on 127.0.0.1 on a free port, writes that port to the file given as its
argument, and answers one request per connection (but after /kept) by path:

  /echo...            200, the body is the request exactly as it arrived
  /respond?...        status=N (200), header=LINE (repeatable, sent in order),
                      body=BYTES, chunked=1 (the body in chunks of 3 bytes)
  /cut?length=N&send=M   announces N body bytes, sends M of them and closes; with
                      reset=D the close is a reset, D ms after the last byte
  /drip?pieces=N&size=S&delay_ms=D   sends N pieces of S bytes, D ms apart
  /stall?send=M       with M, announces 2M + 1 body bytes and sends M of them;
                      without, sends nothing; then holds the connection open until
                      the client closes it
  /chain/NAME?hops=N  302 to /chain/NAME?hops=N-1 while N > 0, then 200 "end of chain"
  /loop/NAME          302 to itself, for ever
  /kept               200 "kept", and the connection stays open for the next request
  /end?how=H          answers nothing: H=reset resets the connection, H=close closes it
  /deaf               reads nothing of the request (so a large body cannot be sent)
                      and answers nothing; closes after 30 s
  /history            the request line of every request so far, one per line
  /concurrent/NAME?hold_ms=D&until=N  200 "held" after D ms, or as soon as N
                      requests of NAME have been under way at once; counts the
                      requests of NAME under way at once
  /most-concurrent/NAME  the most requests of NAME that were under way at once

Query values are percent-decoded to bytes, so any byte can be asked for.
"""
import os
import socket
import socketserver
import struct
import sys
import threading
import time
import urllib.parse


class Site(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self):
        super().__init__(("127.0.0.1", 0), Handler)
        self.lock = threading.Lock()
        self.changed = threading.Condition(self.lock)
        self.request_lines = []
        # Per name: the /concurrent requests under way now, and the most at once.
        self.concurrent = {}
        self.most_concurrent = {}


class Handler(socketserver.StreamRequestHandler):
    def handle(self):
        while self.handle_one():
            pass

    def handle_one(self):
        """Answers one request; True when the connection stays open for another."""
        # The request line is peeked at, not read, so that /deaf can leave the whole
        # request unread.
        if b" /deaf " in self.rfile.peek(4096).split(b"\n", 1)[0]:
            time.sleep(30)
            return False
        raw = self.read_request()
        if not raw:
            return False
        request_line = raw.split(b"\r\n", 1)[0]
        with self.server.lock:
            self.server.request_lines.append(request_line)
        target = request_line.split(b" ")[1] if request_line.count(b" ") >= 2 else b"/"
        if target.startswith(b"http://"):  # the absolute form a proxy may pass on
            target = b"/" + target.split(b"/", 3)[3] if target.count(b"/") >= 3 else b"/"
        path, _, query = target.partition(b"?")
        params = urllib.parse.parse_qs(query.decode("latin-1"), keep_blank_values=True, encoding="latin-1")

        def param(name, default=""):
            return params.get(name, [default])[0].encode("latin-1")

        if path.startswith(b"/echo"):
            self.answer(200, [], raw)
        elif path == b"/respond":
            headers = [h.encode("latin-1") for h in params.get("header", [])]
            self.answer(int(param("status", "200")), headers, param("body"), chunked=param("chunked") == b"1")
        elif path == b"/cut":
            self.answer(200, [], b"c" * int(param("send", "0")), length=int(param("length", "0")))
            if param("reset"):
                time.sleep(int(param("reset")) / 1000)
                self.reset()
        elif path == b"/drip":
            pieces, size = int(param("pieces", "1")), int(param("size", "1"))
            self.send_head(200, [b"Content-Length: %d" % (pieces * size)])
            for _ in range(pieces):
                time.sleep(int(param("delay_ms", "0")) / 1000)
                self.wfile.write(b"d" * size)
                self.wfile.flush()
        elif path == b"/stall":
            if param("send"):
                sent = int(param("send"))
                self.send_head(200, [b"Content-Length: %d" % (2 * sent + 1)])
                self.wfile.write(b"s" * sent)
                self.wfile.flush()
            self.hold_until_closed()
        elif path.startswith(b"/chain/"):
            hops = int(param("hops", "0"))
            if hops > 0:
                self.answer(302, [b"Location: %s?hops=%d" % (path, hops - 1)], b"")
            else:
                self.answer(200, [], b"end of chain")
        elif path.startswith(b"/loop/"):
            self.answer(302, [b"Location: " + path], b"")
        elif path == b"/kept":
            self.wfile.write(b"HTTP/1.1 200 Status\r\nContent-Length: 4\r\n\r\nkept")
            return True
        elif path == b"/end":
            if param("how") == b"reset":
                self.reset()
        elif path.startswith(b"/concurrent/"):
            # A request held for a fixed time alone would make the count depend on how
            # fast a loaded machine starts the client's threads; waiting for the count
            # asked for ends the hold as soon as it is seen.
            name = path[len(b"/concurrent/"):]
            until = int(param("until", "0"))
            deadline = time.monotonic() + int(param("hold_ms", "0")) / 1000
            with self.server.changed:
                now = self.server.concurrent.get(name, 0) + 1
                self.server.concurrent[name] = now
                self.server.most_concurrent[name] = max(now, self.server.most_concurrent.get(name, 0))
                self.server.changed.notify_all()
                while not (until and self.server.most_concurrent[name] >= until):
                    left = deadline - time.monotonic()
                    if left <= 0:
                        break
                    self.server.changed.wait(left)
                self.server.concurrent[name] -= 1
            self.answer(200, [], b"held")
        elif path.startswith(b"/most-concurrent/"):
            with self.server.lock:
                most = self.server.most_concurrent.get(path[len(b"/most-concurrent/"):], 0)
            self.answer(200, [], b"%d" % most)
        elif path == b"/history":
            with self.server.lock:
                self.answer(200, [], b"\n".join(self.server.request_lines))
        else:
            self.answer(404, [], b"no such page")
        return False

    def reset(self):
        # What was written goes out first; a zero linger time then makes the close a
        # reset instead of an orderly end.
        self.wfile.flush()
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.connection.close()

    def hold_until_closed(self):
        # Returns when the client closes its end (or after five minutes at most, so
        # that a client that never closes leaves no thread behind for ever).
        self.connection.settimeout(300)
        try:
            while self.connection.recv(4096):
                pass
        except OSError:
            pass

    def read_request(self):
        raw = b""
        length = 0
        while True:
            line = self.rfile.readline(65536)
            raw += line
            if line in (b"\r\n", b"\n", b""):
                break
            name, _, value = line.partition(b":")
            if name.strip().lower() == b"content-length":
                length = int(value.strip() or b"0")
        return raw + self.rfile.read(length) if length else raw

    def send_head(self, status, headers):
        head = b"HTTP/1.1 %d Status\r\n" % status
        for line in headers + [b"Connection: close"]:
            head += line + b"\r\n"
        self.wfile.write(head + b"\r\n")

    def answer(self, status, headers, body, chunked=False, length=None):
        if chunked:
            self.send_head(status, headers + [b"Transfer-Encoding: chunked"])
            for at in range(0, len(body), 3):
                piece = body[at:at + 3]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
        else:
            size = len(body) if length is None else length
            self.send_head(status, headers + [b"Content-Length: %d" % size])
            self.wfile.write(body)


def main():
    site = Site()
    with open(sys.argv[1] + ".part", "w") as f:
        f.write(str(site.server_address[1]))
    # Renamed into place, so that a reader never sees half a number.
    os.replace(sys.argv[1] + ".part", sys.argv[1])
    site.serve_forever()


if __name__ == "__main__":
    main()
