#!/usr/bin/env python3
"""Fake lyric sites for tests and the demo: the keyword site and the form site.

  lyric_sites.py [--keyword-port N] [--form-port N] [--bind ADDR] [--port-file FILE]
                 [--songs FILE] [--delay-ms D] [--random-delay-ms R] [--seed S]

Starts each site whose port option is given (0 picks a free port) on ADDR (default
127.0.0.1), writes "keyword PORT" and "form PORT" lines to FILE once they listen, and
answers every request after D milliseconds and up to R more, drawn from the seed S and
the request (delays.py). Both sites serve any number of connections at once, each
request's wait holding up no other. As a real site's, a connection stays open
for further requests after each whole answer, unless the request asked for its end
("Connection: close"); a fault ends it.

The song catalogue is text, one song per line: a query string of percent-escaped raw
bytes, "title=..&singer=..&lyric=.." with an optional "&id=.." (default: the song's
line number) and, for the form site, "&link=.." (the song page's link in the result
table; default "/song.asp?id=ID"). Title and singer are code page 936 (GBK); the lyric
is served byte for byte.

An optional "&fault=F" makes that song's lyric download (on either site) go wrong:
  reset      the headers and half the lyric, then the connection is reset
  chunkreset the headers of a chunked body and half the lyric as its first chunk, then
             the connection is reset: no length tells the client the lyric is cut
  stall      the headers and half the lyric, then silence until the client gives up
  hold       nothing for a minute (or until the client gives up), then the lyric
  drip       the lyric one byte a second
  huge       a body of 200 MiB in place of the lyric: the lyric, then "[00:00.00]"
             lines up to that length (Content-Length given)
  error      500 with an error page
  bigheader  the lyric after a header block of more than 1024 bytes
  loop       a redirect to the same address, again and again
  cookies    the lyric after 1,000 "Set-Cookie" lines
  badbytes   the lyric; the search pages that list the song (and its song page) carry
             bytes that are valid in neither UTF-8 nor GBK

The keyword site (pages in UTF-8):
  GET /?keyword=K&field=all   K is "+"-separated percent-encoded UTF-8 words; every song
                              whose title or singer equals each word is a result; a page
                              with the site's not-found message when there is none
  GET /download/lrc/ID        the lyric of the song with that id
The form site (pages in GBK):
  POST /souge1.asp            form gm=TITLE[&gs=SINGER]: songs with that title (and
                              singer), as rows of a result table; sets a session cookie
  GET /song.asp?id=ID         the song page with its hidden "id_gc" field
  POST /downlrc.asp           form id_gc=ID: the lyric, only with the session cookie

Control, on either site's port (never recorded):
  POST /_songs                the body replaces the catalogue; records and failures reset
  GET /_fail?step=S&how=H     the step (search, song, download) fails from now on:
                              H=close drops the connection, H=reset resets it once the
                              request has come, H=error answers 500 with an error page
  GET /_requests              one line per request received: site, method, target,
                              body and cookie line, each percent-escaped, space-separated
"""
import argparse
import asyncio
import os
import secrets
import socket
import struct
import urllib.parse

import delays

NOT_FOUND = "没有找到相关歌词"
ROW_END = b" " * 34 + b"</TR>"
LINK_START = b"   <a href=\""
SESSION_COOKIE = b"ASPSESSIONIDKEVRA"
# What a step that is told to fail by closing the connection answers.
CLOSE = None
HUGE_LENGTH = 200 * 1024 * 1024
HUGE_LINE = b"[00:00.00]" + b"\xa1\xa1" * 27 + b"\r\n"
# Valid in neither UTF-8 nor GBK: 0x80 and 0xFF lead nothing in either, and 0xFE
# before a control byte has no trail.
BAD_BYTES = b"\x80\xff\xfe\x01\xc0\xaf"
# How long a download with the fault "hold" keeps its answer back: as long as the
# programs' limit on silence, so that only a client that gives up early is spared it.
HOLD_SECONDS = 60


def escape(data):
    return urllib.parse.quote_from_bytes(data, safe=b"") or "-"


def form_fields(body):
    """A form body's fields as the site's server reads them: "+" is a space."""
    fields = {}
    for pair in body.split(b"&"):
        name, _, value = pair.partition(b"=")
        fields[name] = urllib.parse.unquote_to_bytes(value.replace(b"+", b" "))
    return fields


def gbk(data):
    return data.decode("gbk", errors="replace")


def answer(status, body, extra=()):
    head = b"HTTP/1.1 %d Status\r\n" % status
    for line in list(extra) + [b"Content-Length: %d" % len(body)]:
        head += line + b"\r\n"
    return head + b"\r\n" + body


class Sites:
    """Both sites' catalogue, failures, sessions and record. The sites answer on one
    thread, one request at a time between their waits, so nothing here needs a lock."""

    def __init__(self, request_delays):
        self.delays = request_delays
        self.songs = []
        self.records = []
        self.failures = {}
        self.sessions = set()

    def load(self, text):
        songs = []
        for number, line in enumerate(text.split(b"\n"), start=1):
            line = line.strip(b"\r")
            if not line:
                continue
            song = {b"id": str(number).encode()}
            for pair in line.split(b"&"):
                name, _, value = pair.partition(b"=")
                song[name] = urllib.parse.unquote_to_bytes(value)
            song.setdefault(b"link", b"/song.asp?id=" + song[b"id"])
            songs.append(song)
        self.songs, self.records, self.failures = songs, [], {}

    def song(self, key, value):
        return next((s for s in self.songs if s.get(key) == value), None)

    async def serve(self, site, reader, writer):
        try:
            while await self.serve_one(site, reader, writer):
                pass
        # A client that gives up may leave a fault's writer to a closed socket.
        except (OSError, asyncio.IncompleteReadError):
            pass
        finally:
            writer.close()

    async def serve_one(self, site, reader, writer):
        """Answers one request of a connection; True when it stays open for another."""
        request = await read_request(reader)
        if request is None:
            return False
        method, target, headers, body = request
        path, _, query = target.partition(b"?")
        if path.startswith(b"/_"):
            response = self.control(path, query, body)
        else:
            cookie = headers.get(b"cookie", b"")
            self.records.append(b" ".join(escape(x).encode() for x in (site, method, target, body, cookie)))
            delay = self.delays.seconds(site, method, target, body)
            if delay:
                await asyncio.sleep(delay)
            address = b"http://" + headers.get(b"host", b"") + target
            if site == b"keyword":
                response = self.keyword_site(method, path, query, address)
            else:
                response = self.form_site(method, path, query, body, cookie, address)
        if callable(response):
            await response(reader, writer)
            return False
        if response is CLOSE:
            return False
        writer.write(response)
        await writer.drain()
        # A client that asks for the end of the connection gets it, as from any server.
        return headers.get(b"connection", b"").lower() != b"close"

    def failure(self, step):
        """The answer of a step that is told to fail, or False when it is not."""
        return self.failure_answer(self.failures.get(step))

    @staticmethod
    def failure_answer(how):
        if how == b"close":
            return CLOSE
        if how == b"reset":
            return lambda reader, writer: reset_after(reader, writer, b"")
        if how == b"error":
            return answer(500, b"<html><body>Internal Server Error</body></html>")
        return False

    def lyric_answer(self, song, address):
        """A song's lyric download: the lyric, or the song's fault."""
        lyric, fault = song[b"lyric"], song.get(b"fault")
        whole = answer(200, lyric)
        # The head promises the whole lyric.
        head, half = whole[:len(whole) - len(lyric)], lyric[:len(lyric) // 2]
        if fault == b"reset":
            return lambda reader, writer: reset_after(reader, writer, head + half)
        if fault == b"chunkreset":
            chunked = b"HTTP/1.1 200 Status\r\nTransfer-Encoding: chunked\r\n\r\n"
            first_chunk = b"%x\r\n%s\r\n" % (len(half), half)
            return lambda reader, writer: reset_after(reader, writer, chunked + first_chunk)
        if fault == b"stall":
            return lambda reader, writer: stall_after(reader, writer, head + half)
        if fault == b"hold":
            return lambda reader, writer: hold(reader, writer, whole)
        if fault == b"drip":
            return lambda reader, writer: drip(reader, writer, head, lyric)
        if fault == b"huge":
            return lambda reader, writer: send_huge(reader, writer, lyric)
        if fault == b"error":
            return self.failure_answer(b"error")
        if fault == b"bigheader":
            return answer(200, lyric, [b"X-Padding: " + b"p" * 1100])
        if fault == b"loop":
            # 307 keeps a form POST a POST, so the form site's download loops too.
            return answer(307, b"", [b"Location: " + address])
        if fault == b"cookies":
            return answer(200, lyric, [b"Set-Cookie: c%d=%d; path=/" % (n, n) for n in range(1000)])
        return answer(200, lyric)

    def control(self, path, query, body):
        if path == b"/_songs":
            self.load(body)
            return answer(200, b"ok")
        if path == b"/_fail":
            params = dict(urllib.parse.parse_qsl(query.decode("latin-1")))
            self.failures[params.get("step", "").encode()] = params.get("how", "close").encode()
            return answer(200, b"ok")
        if path == b"/_requests":
            return answer(200, b"".join(r + b"\n" for r in self.records))
        return answer(404, b"")

    # The keyword site.

    def keyword_site(self, method, path, query, address):
        if method == b"GET" and path == b"/":
            failed = self.failure(b"search")
            return answer(200, self.search_page(query)) if failed is False else failed
        if method == b"GET" and path.startswith(b"/download/lrc/"):
            failed = self.failure(b"download")
            if failed is not False:
                return failed
            song = self.song(b"id", path[len(b"/download/lrc/"):])
            return self.lyric_answer(song, address) if song else answer(404, b"")
        return answer(404, b"")

    def search_page(self, query):
        keyword = b""
        for pair in query.split(b"&"):
            if pair.startswith(b"keyword="):
                keyword = pair[len(b"keyword="):]
        words = [urllib.parse.unquote_to_bytes(w).decode("utf-8", errors="replace")
                 for w in keyword.split(b"+")]
        results = [s for s in self.songs
                   if any(words) and all(w in (gbk(s.get(b"title", b"")), gbk(s.get(b"singer", b"")))
                                         for w in words if w)]
        if not results:
            return f"<html><body><p>{NOT_FOUND}</p></body></html>".encode()
        rows = [BAD_BYTES] if any(s.get(b"fault") == b"badbytes" for s in results) else []
        for s in results:
            singer, title = gbk(s.get(b"singer", b"")), gbk(s.get(b"title", b""))
            rows.append(f'<li><a href="/?field=singer&keyword={urllib.parse.quote(singer)}"><b>{singer}</b></a> - '
                        f'<a href="/?field=song&keyword={urllib.parse.quote(title)}"><b>{title}</b></a> '.encode()
                        + b'<a href="/download/lrc/' + s[b"id"] + b'">LRC</a></li>')
        return (f"<html><body><h1>LRC123歌词结果</h1><ul>".encode() + b"\n".join(rows)
                + f"</ul><p>共{len(rows)}条结果</p></body></html>".encode())

    # The form site.

    def form_site(self, method, path, query, body, cookie, address):
        if method == b"POST" and path == b"/souge1.asp":
            failed = self.failure(b"search")
            if failed is not False:
                return failed
            session = secrets.token_hex(8).encode()
            self.sessions.add(session)
            return answer(200, self.result_table(form_fields(body)),
                          [b"Set-Cookie: " + SESSION_COOKIE + b"=" + session + b"; path=/"])
        if method == b"GET" and path == b"/song.asp":
            failed = self.failure(b"song")
            if failed is not False:
                return failed
            song_id = dict(urllib.parse.parse_qsl(query.decode("latin-1"))).get("id", "").encode("latin-1")
            song = self.song(b"id", song_id)
            if song is None:
                return answer(404, b"")
            bad = BAD_BYTES if song.get(b"fault") == b"badbytes" else b""
            return answer(200, bad + b"<html><body><form action=\"/downlrc.asp\" method=\"post\">"
                               b"<input type=\"hidden\" name=\"id_gc\" value=\"" + song[b"id"] + b"\">"
                               b"</form></body></html>")
        if method == b"POST" and path == b"/downlrc.asp":
            failed = self.failure(b"download")
            if failed is not False:
                return failed
            if not self.has_session(cookie):
                return answer(200, "请先搜索歌词".encode("gbk"))
            song = self.song(b"id", form_fields(body).get(b"id_gc", b""))
            return self.lyric_answer(song, address) if song else answer(404, b"")
        return answer(404, b"")

    def has_session(self, cookie):
        values = [pair.strip().partition(b"=") for pair in cookie.split(b";")]
        return any(name == SESSION_COOKIE and value in self.sessions for name, _, value in values)

    def result_table(self, fields):
        title, singer = fields.get(b"gm", b""), fields.get(b"gs")
        results = [s for s in self.songs
                   if s.get(b"title") == title and (singer is None or s.get(b"singer") == singer)]
        page = b"<html><body><table>\r\n<TR><TD>" + "歌名</TD><TD>歌手</TD>".encode("gbk") + ROW_END + b"\r\n"
        if any(s.get(b"fault") == b"badbytes" for s in results):
            page = BAD_BYTES + page
        for s in results:
            page += (b"<TR><TD>" + LINK_START + s[b"link"] + b"\">" + s.get(b"title", b"") + b"</a></TD><TD>"
                     + s.get(b"singer", b"") + b"</TD>" + ROW_END + b"\r\n")
        if not results:
            page += "<TR><TD>没有找到</TD></TR>".encode("gbk")
        return page + b"</table></body></html>"


async def reset_after(reader, writer, data):
    writer.write(data)
    await writer.drain()
    # A zero linger time makes the close a reset instead of an orderly end.
    writer.get_extra_info("socket").setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    writer.transport.abort()


async def stall_after(reader, writer, data):
    writer.write(data)
    await writer.drain()
    # Silence until the client gives up and closes its end.
    await reader.read()


async def hold(reader, writer, data):
    try:
        # Whatever the client sends meanwhile goes unread; its end of the connection
        # ends the wait.
        await asyncio.wait_for(reader.read(), HOLD_SECONDS)
    except asyncio.TimeoutError:
        writer.write(data)
        await writer.drain()


async def drip(reader, writer, head, body):
    writer.write(head)
    await writer.drain()
    for n in range(len(body)):
        await asyncio.sleep(1)
        writer.write(body[n:n + 1])
        await writer.drain()


async def send_huge(reader, writer, lyric):
    writer.write(b"HTTP/1.1 200 Status\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % HUGE_LENGTH + lyric)
    left = HUGE_LENGTH - len(lyric)
    block = HUGE_LINE * (1024 * 1024 // len(HUGE_LINE))
    while left > 0:
        piece = block[:left]
        writer.write(piece)
        left -= len(piece)
        await writer.drain()


async def read_request(reader):
    parts = (await reader.readline()).rstrip(b"\r\n").split(b" ")
    if len(parts) != 3:
        return None
    headers = {}
    while True:
        header = await reader.readline()
        if header in (b"\r\n", b"\n", b""):
            break
        name, _, value = header.partition(b":")
        headers[name.strip().lower()] = value.strip()
    length = int(headers.get(b"content-length", b"0") or b"0")
    return parts[0], parts[1], headers, await reader.readexactly(length) if length else b""


async def serve(args):
    sites = Sites(delays.Delays.from_arguments(args))
    if args.songs:
        with open(args.songs, "rb") as f:
            sites.load(f.read())
    # One event loop serves both sites: a site's wait holds up nothing else, so the
    # sites add as little as they can to the waits they are asked to impose.
    servers = []
    for name, port in ((b"keyword", args.keyword_port), (b"form", args.form_port)):
        if port is not None:
            server = await asyncio.start_server(lambda r, w, site=name: sites.serve(site, r, w), args.bind, port,
                                                reuse_address=True, backlog=128)
            servers.append((name, server))
    if args.port_file:
        lines = "".join(f"{name.decode()} {server.sockets[0].getsockname()[1]}\n" for name, server in servers)
        with open(args.port_file + ".part", "w") as f:
            f.write(lines)
        # Renamed into place, so that a reader never sees half a file.
        os.replace(args.port_file + ".part", args.port_file)
    await asyncio.Event().wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--keyword-port", type=int)
    parser.add_argument("--form-port", type=int)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port-file")
    parser.add_argument("--songs")
    delays.add_arguments(parser)
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    main()
