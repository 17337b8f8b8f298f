#!/usr/bin/env python3
"""A fake LRCLIB for tests and benchmarks: the service's two lookups and its error
answers, written from what the service is known to do, over plain http and over https
with each certificate of test_certificates.py. Its records and its faults are set by
the test that uses it.

  lrclib_service.py --certs DIR --port-file FILE [--bind ADDRESS] [--PORTNAME-port N ...]
                    [--records FILE] [--delay-ms D] [--random-delay-ms R] [--seed S]

listens on ADDRESS (127.0.0.1) on a free port per name (or N) and writes FILE, one
"NAME PORT" line each, once all of them listen:
  lrclib              plain http (as a self-hosted server speaks it)
  lrclib_tls          https, a certificate from the trusted test CA
  lrclib_wrong_name   https, from the trusted CA for another name
  lrclib_expired      https, from the trusted CA, expired
  lrclib_unknown_ca   https, from a CA nobody trusts
All ports serve the same records. --records names a JSON file of the records to
start with (an array), as /_setup would set them. Every /api request is answered after
D milliseconds and up to R more, drawn from the seed S and the request (delays.py);
each connection has a thread of its own, so one request's wait holds up no other.

The service, on every port:
  GET /api/get?track_name=T&artist_name=A[&album_name=B][&duration=S]
        the first record whose trackName and artistName equal T and A once both sides
        are normalised (lower case, punctuation as space, white space runs as one
        space), and, with S, whose duration is within 2 s of it: 200 and the record;
        404 when none. 400 without T or A, or when S is not a whole number from 1 to
        3600.
  GET /api/search?q=WORDS  or  ?track_name=T[&artist_name=A]
        200 and a JSON array of the first 20 records that match, [] when none: with
        q, records whose normalised names hold every normalised word of WORDS; with T
        (and A), records whose normalised trackName (and artistName) hold T (and A).
        400 with neither.
  Errors are JSON {"message", "name", "statusCode"}. Records are served exactly as
  they were set, so a test can give fields of any type.

Control (never recorded as requests):
  POST /_setup     the body is a JSON object: "records" (an array) replaces the
                   records; "get" and "search" (optional) make that lookup answer
                   otherwise until the next /_setup (with "times": K, for its next K
                   requests only):
                     {"status": N, "body": TEXT}    status N with the body TEXT in UTF-8,
                                                    where U+DC80 to U+DCFF stand for the
                                                    bytes 80 to FF (as Python's
                                                    surrogateescape reads them); with
                                                    "repeat": K, TEXT K times over
                     {"status": N, "location": URL} status N with a Location line
                     {"size": N}                    200 and a JSON record of N bytes
                                                    whose syncedLyrics fills it
                   The request log is emptied. Answers "ok".
  GET /_requests   one line per /api request since the last /_setup, in order: the
                   request target as it arrived, the User-Agent line's value and the
                   Lrclib-Client line's value, separated by tabs
  GET /handshakes?port=NAME  the number of TLS handshakes the port of that name has
                   made so far
"""
import json
import pathlib
import re
import threading
import time
import unicodedata
import urllib.parse

import delays
import web_service

PORT_NAMES = {"lrclib": None, "lrclib_tls": "good", "lrclib_wrong_name": "wrong-name",
              "lrclib_expired": "expired", "lrclib_unknown_ca": "unknown-ca"}
SEARCH_LIMIT = 20
PIECE = 1 << 20


class Records:
    """What every port serves, and what the ports were asked."""

    def __init__(self):
        self.lock = threading.Lock()
        self.records = []
        self.by_names = {}
        self.overrides = {}
        self.requests = []

    def setup(self, settings):
        records = list(settings.get("records", []))
        # The records by their normalised names, in order, so that a lookup among
        # thousands of them (the benchmarks') costs the fake no more than among a few.
        by_names = {}
        for record in records:
            if isinstance(record, dict):
                names = normalised(record.get("trackName")), normalised(record.get("artistName"))
                by_names.setdefault(names, []).append(record)
        with self.lock:
            self.records, self.by_names = records, by_names
            self.overrides = {name: settings[name] for name in ("get", "search") if settings.get(name)}
            self.requests = []

    def take_override(self, name):
        """The override of the lookup of that name for one request; the caller holds the lock."""
        override = self.overrides.get(name)
        if override and "times" in override:
            override["times"] -= 1
            if override["times"] <= 0:
                del self.overrides[name]
        return override


RECORDS = Records()
# The waits before the /api answers, as the command line sets them.
DELAYS = delays.Delays()
# Every port's server by name, for the handshake counts.
SERVERS = {}


def normalised(name):
    if not isinstance(name, str):
        return ""
    spaced = "".join(" " if unicodedata.category(c).startswith("P") else c for c in name.lower())
    return " ".join(spaced.split())


def number(value):
    return value if isinstance(value, (int, float)) and not isinstance(value, bool) else None


def error(status, name, message):
    return status, {"message": message, "name": name, "statusCode": status}


def get_record(params):
    track, artist = params.get("track_name"), params.get("artist_name")
    if not track or not artist:
        return error(400, "ValidationError", "track_name and artist_name are required")
    duration = params.get("duration")
    if duration is not None:
        if not re.fullmatch(r"[0-9]+", duration) or not 1 <= int(duration) <= 3600:
            return error(400, "ValidationError", "duration must be from 1 to 3600")
        duration = int(duration)
    with RECORDS.lock:
        records = RECORDS.by_names.get((normalised(track), normalised(artist)), [])
    for record in records:
        length = number(record.get("duration"))
        if duration is not None and (length is None or abs(length - duration) > 2):
            continue
        return 200, record
    return error(404, "TrackNotFound", "Failed to find specified track")


def search(params):
    words, track, artist = params.get("q"), params.get("track_name"), params.get("artist_name")
    if not words and not track:
        return error(400, "ValidationError", "q or track_name is required")

    def matches(record):
        if not isinstance(record, dict):
            return True
        if words:
            names = " ".join(normalised(record.get(field)) for field in ("trackName", "artistName", "albumName"))
            return all(word in names.split() for word in normalised(words).split())
        return (normalised(track) in normalised(record.get("trackName"))
                and normalised(artist or "") in normalised(record.get("artistName")))

    with RECORDS.lock:
        records = list(RECORDS.records)
    return 200, [record for record in records if matches(record)][:SEARCH_LIMIT]


class Handler(web_service.Handler):
    def do_GET(self):
        path, _, query = self.path.partition("?")
        if path == "/_requests":
            with RECORDS.lock:
                lines = "".join("\t".join(request) + "\n" for request in RECORDS.requests)
            self.answer(200, ["Content-Type: text/plain; charset=utf-8"], lines.encode())
        elif path == "/handshakes":
            server = SERVERS.get(urllib.parse.parse_qs(query).get("port", [""])[0])
            if server is None:
                self.answer_json(*error(404, "NotFound", "No such port"))
                return
            with server.lock:
                self.answer(200, [], b"%d" % server.handshakes)
        elif path in ("/api/get", "/api/search"):
            with RECORDS.lock:
                RECORDS.requests.append((self.path, self.headers.get("User-Agent", ""),
                                         self.headers.get("Lrclib-Client", "")))
                override = RECORDS.take_override(path[len("/api/"):])
            time.sleep(DELAYS.seconds(b"lrclib", b"GET", self.path.encode("latin-1")))
            if override:
                self.answer_otherwise(override)
                return
            params = {name: values[0] for name, values in
                      urllib.parse.parse_qs(query, keep_blank_values=True, errors="replace").items()}
            self.answer_json(*(get_record(params) if path == "/api/get" else search(params)))
        else:
            self.answer_json(*error(404, "NotFound", "No such page"))

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.path != "/_setup":
            self.answer_json(*error(404, "NotFound", "No such page"))
            return
        RECORDS.setup(json.loads(body))
        self.answer(200, [], b"ok")

    def answer_json(self, status, value):
        self.answer(status, ["Content-Type: application/json"], json.dumps(value, ensure_ascii=False).encode())

    def answer_otherwise(self, override):
        if "size" in override:
            size = int(override["size"])
            head, tail = b'{"instrumental":false,"syncedLyrics":"', b'"}'
            self.head(200, ["Content-Type: application/json", f"Content-Length: {size}"])
            try:
                self.wfile.write(head)
                left = size - len(head) - len(tail)
                while left > 0:
                    self.wfile.write(b"a" * min(left, PIECE))
                    left -= PIECE
                self.wfile.write(tail)
            except OSError:
                # The client stopped reading at its limit and went away.
                self.close_connection = True
        elif "location" in override:
            self.answer(int(override["status"]), [f"Location: {override['location']}"], b"")
        else:
            body = override["body"].encode("utf-8", "surrogateescape") * int(override.get("repeat", 1))
            self.answer(int(override["status"]), ["Content-Type: application/json"], body)


def main():
    parser = web_service.port_arguments(PORT_NAMES)
    parser.add_argument("--records", type=pathlib.Path)
    delays.add_arguments(parser)
    args = parser.parse_args()
    global DELAYS
    DELAYS = delays.Delays.from_arguments(args)
    if args.records:
        RECORDS.setup({"records": json.loads(args.records.read_text(encoding="utf-8"))})
    web_service.serve_ports(args, PORT_NAMES, Handler, SERVERS)


if __name__ == "__main__":
    main()
