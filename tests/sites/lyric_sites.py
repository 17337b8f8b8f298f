#!/usr/bin/env python3
"""Fake lyric sites for tests and the demo: the keyword site and the form site.

  lyric_sites.py [--keyword-port N] [--form-port N] [--bind ADDR] [--port-file FILE]
                 [--songs FILE] [--delay-ms D]

Starts each site whose port option is given (0 picks a free port) on ADDR (default
127.0.0.1), writes "keyword PORT" and "form PORT" lines to FILE once they listen, and
answers every request after D milliseconds.

The song catalogue is text, one song per line: a query string of percent-escaped raw
bytes, "title=..&singer=..&lyric=.." with an optional "&id=.." (default: the song's
line number) and, for the form site, "&link=.." (the song page's link in the result
table; default "/song.asp?id=ID"). Title and singer are code page 936 (GBK); the lyric
is served byte for byte.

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
                              H=close drops the connection, H=error answers 500 with an
                              error page
  GET /_requests              one line per request received: site, method, target,
                              body and cookie line, each percent-escaped, space-separated
"""
import argparse
import asyncio
import os
import secrets
import urllib.parse

NOT_FOUND = "没有找到相关歌词"
ROW_END = b" " * 34 + b"</TR>"
LINK_START = b"   <a href=\""
SESSION_COOKIE = b"ASPSESSIONIDKEVRA"
# What a step that is told to fail by closing the connection answers.
CLOSE = None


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
    for line in list(extra) + [b"Content-Length: %d" % len(body), b"Connection: close"]:
        head += line + b"\r\n"
    return head + b"\r\n" + body


class Sites:
    """Both sites' catalogue, failures, sessions and record. The sites answer on one
    thread, one request at a time between their waits, so nothing here needs a lock."""

    def __init__(self, delay_ms):
        self.delay = delay_ms / 1000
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
            request = await read_request(reader)
            if request is None:
                return
            method, target, headers, body = request
            path, _, query = target.partition(b"?")
            if path.startswith(b"/_"):
                response = self.control(path, query, body)
            else:
                cookie = headers.get(b"cookie", b"")
                self.records.append(b" ".join(escape(x).encode() for x in (site, method, target, body, cookie)))
                if self.delay:
                    await asyncio.sleep(self.delay)
                if site == b"keyword":
                    response = self.keyword_site(method, path, query)
                else:
                    response = self.form_site(method, path, query, body, cookie)
            if response is not CLOSE:
                writer.write(response)
                await writer.drain()
        except (ConnectionError, asyncio.IncompleteReadError):
            pass
        finally:
            writer.close()

    def failure(self, step):
        """The answer of a step that is told to fail, or False when it is not."""
        how = self.failures.get(step)
        if how == b"close":
            return CLOSE
        if how == b"error":
            return answer(500, b"<html><body>Internal Server Error</body></html>")
        return False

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

    def keyword_site(self, method, path, query):
        if method == b"GET" and path == b"/":
            failed = self.failure(b"search")
            return answer(200, self.search_page(query)) if failed is False else failed
        if method == b"GET" and path.startswith(b"/download/lrc/"):
            failed = self.failure(b"download")
            if failed is not False:
                return failed
            song = self.song(b"id", path[len(b"/download/lrc/"):])
            return answer(200, song[b"lyric"]) if song else answer(404, b"")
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
        rows = []
        for s in results:
            singer, title = gbk(s.get(b"singer", b"")), gbk(s.get(b"title", b""))
            rows.append(f'<li><a href="/?field=singer&keyword={urllib.parse.quote(singer)}"><b>{singer}</b></a> - '
                        f'<a href="/?field=song&keyword={urllib.parse.quote(title)}"><b>{title}</b></a> '.encode()
                        + b'<a href="/download/lrc/' + s[b"id"] + b'">LRC</a></li>')
        return (f"<html><body><h1>LRC123歌词结果</h1><ul>".encode() + b"\n".join(rows)
                + f"</ul><p>共{len(rows)}条结果</p></body></html>".encode())

    # The form site.

    def form_site(self, method, path, query, body, cookie):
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
            return answer(200, b"<html><body><form action=\"/downlrc.asp\" method=\"post\">"
                               b"<input type=\"hidden\" name=\"id_gc\" value=\"" + song[b"id"] + b"\">"
                               b"</form></body></html>")
        if method == b"POST" and path == b"/downlrc.asp":
            failed = self.failure(b"download")
            if failed is not False:
                return failed
            if not self.has_session(cookie):
                return answer(200, "请先搜索歌词".encode("gbk"))
            song = self.song(b"id", form_fields(body).get(b"id_gc", b""))
            return answer(200, song[b"lyric"]) if song else answer(404, b"")
        return answer(404, b"")

    def has_session(self, cookie):
        values = [pair.strip().partition(b"=") for pair in cookie.split(b";")]
        return any(name == SESSION_COOKIE and value in self.sessions for name, _, value in values)

    def result_table(self, fields):
        title, singer = fields.get(b"gm", b""), fields.get(b"gs")
        results = [s for s in self.songs
                   if s.get(b"title") == title and (singer is None or s.get(b"singer") == singer)]
        page = b"<html><body><table>\r\n<TR><TD>" + "歌名</TD><TD>歌手</TD>".encode("gbk") + ROW_END + b"\r\n"
        for s in results:
            page += (b"<TR><TD>" + LINK_START + s[b"link"] + b"\">" + s.get(b"title", b"") + b"</a></TD><TD>"
                     + s.get(b"singer", b"") + b"</TD>" + ROW_END + b"\r\n")
        if not results:
            page += "<TR><TD>没有找到</TD></TR>".encode("gbk")
        return page + b"</table></body></html>"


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
    sites = Sites(args.delay_ms)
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
    parser.add_argument("--delay-ms", type=int, default=0)
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    main()
