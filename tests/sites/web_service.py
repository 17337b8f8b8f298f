#!/usr/bin/env python3
"""A web service for the HTTP client's tests: HTTP/1.1 with connections kept open, over
plain http and over https with each of the certificates of test_certificates.py, and
a count of the TLS handshakes of each https port, so that tests can see connections
being reused.

  web_service.py --certs DIR --port-file FILE [--bind ADDRESS] [--PORTNAME-port N ...]

listens on ADDRESS (127.0.0.1) on a free port per name (or N) and writes FILE, one
"NAME PORT" line each, once all of them listen:
  service             plain http
  service_tls         https, a certificate from the trusted test CA for the address
  service_wrong_name  https, from the trusted CA for another name
  service_expired     https, from the trusted CA, expired
  service_unknown_ca  https, from a CA nobody trusts

Every port answers by path:
  /respond?status=N&header=LINE&body=BYTES   (header repeatable, sent in order)
  /bytes?count=N      N bytes of "b", announced
  /cut?length=N&send=M   announces N bytes, sends M and closes
  /chunked-cut?send=M    a chunked body of M bytes without its last chunk, then closes
  /stall?send=M       announces 2M + 1 bytes, sends M, then holds the connection
                      until the client closes it
  /go?to=URL&status=N    N (302) to URL
  /chain?hops=N       302 to /chain?hops=N-1 while N > 0, then 200 "end of chain"
  /handshakes         the number of TLS handshakes this port has made so far
Query values are percent-decoded to bytes.
"""
import argparse
import http.server
import pathlib
import socketserver
import ssl
import threading
import urllib.parse

PORT_NAMES = {"service": None, "service_tls": "good", "service_wrong_name": "wrong-name",
              "service_expired": "expired", "service_unknown_ca": "unknown-ca"}
PIECE = 1 << 20


class Service(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    # Each connection gets a thread of its own; a client that opens many at once
    # should not find the listen queue (five by default) full.
    request_queue_size = 128

    def __init__(self, address, context, handler=None):
        super().__init__(address, handler or Handler)
        self.context = context
        self.lock = threading.Lock()
        self.handshakes = 0

    def finish_request(self, request, client_address):
        # The handshake runs on the connection's own thread, so that a client that
        # stalls in it holds up nobody else; a failed one ends the connection.
        if self.context is not None:
            try:
                request = self.context.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError):
                return
            with self.lock:
                self.handshakes += 1
        super().finish_request(request, client_address)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # The head and the body go out in two writes; with Nagle's algorithm the second
    # would wait for the client's delayed acknowledgement of the first.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def do_GET(self):
        path, _, query = self.path.partition("?")
        params = urllib.parse.parse_qs(query, keep_blank_values=True, encoding="latin-1")

        def param(name, default=""):
            return params.get(name, [default])[0]

        if path == "/respond":
            self.answer(int(param("status", "200")), params.get("header", []), param("body").encode("latin-1"))
        elif path == "/bytes":
            count = int(param("count", "0"))
            self.head(200, [f"Content-Length: {count}"])
            piece = b"b" * PIECE
            while count > 0:
                self.wfile.write(piece[:count])
                count -= min(count, PIECE)
        elif path == "/cut":
            self.head(200, [f"Content-Length: {param('length', '0')}"])
            self.wfile.write(b"c" * int(param("send", "0")))
            self.close_now()
        elif path == "/chunked-cut":
            self.head(200, ["Transfer-Encoding: chunked"])
            sent = int(param("send", "0"))
            self.wfile.write(b"%x\r\n%s\r\n" % (sent, b"c" * sent))
            self.close_now()
        elif path == "/stall":
            sent = int(param("send", "0"))
            self.head(200, [f"Content-Length: {2 * sent + 1}"])
            self.wfile.write(b"s" * sent)
            self.wfile.flush()
            # Returns when the client closes its end, or after five minutes at most.
            self.connection.settimeout(300)
            try:
                while self.connection.recv(4096):
                    pass
            except OSError:
                pass
            self.close_connection = True
        elif path == "/go":
            self.answer(int(param("status", "302")), [f"Location: {param('to')}"], b"")
        elif path == "/chain":
            hops = int(param("hops", "0"))
            if hops > 0:
                self.answer(302, [f"Location: /chain?hops={hops - 1}"], b"")
            else:
                self.answer(200, [], b"end of chain")
        elif path == "/handshakes":
            with self.server.lock:
                self.answer(200, [], b"%d" % self.server.handshakes)
        else:
            self.answer(404, [], b"no such page")

    def head(self, status, headers):
        self.send_response_only(status)
        for line in headers:
            name, _, value = line.partition(":")
            self.send_header(name, value.strip())
        self.end_headers()

    def answer(self, status, headers, body):
        self.head(status, headers + [f"Content-Length: {len(body)}"])
        self.wfile.write(body)

    def close_now(self):
        self.wfile.flush()
        self.close_connection = True
        self.connection.shutdown(2)


def context_for(certs, name):
    if name is None:
        return None
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certs / f"{name}.pem", certs / f"{name}.key")
    return context


def port_arguments(port_names):
    """The command line of a service with these named ports: where its certificates are,
    the file its ports are written to, the address to bind and each port (0: any free one)."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--certs", required=True, type=pathlib.Path)
    parser.add_argument("--port-file", required=True, type=pathlib.Path)
    parser.add_argument("--bind", default="127.0.0.1")
    for name in port_names:
        parser.add_argument(f"--{name.replace('_', '-')}-port", type=int, default=0)
    return parser


def serve_ports(args, port_names, handler=None, servers=None):
    """Serves each named port, over TLS with the certificate it names (plain http for None),
    writes "name port" lines to the port file and serves until the process ends. Each
    service is also kept in servers under its port's name, when given."""
    lines = ""
    for name, certificate in port_names.items():
        port = getattr(args, f"{name}_port")
        service = Service((args.bind, port), context_for(args.certs, certificate), handler)
        if servers is not None:
            servers[name] = service
        threading.Thread(target=service.serve_forever, daemon=True).start()
        lines += f"{name} {service.server_address[1]}\n"
    args.port_file.with_suffix(".part").write_text(lines)
    # Renamed into place, so that a reader never sees half a list.
    args.port_file.with_suffix(".part").replace(args.port_file)
    threading.Event().wait()


def main():
    serve_ports(port_arguments(PORT_NAMES).parse_args(), PORT_NAMES)


if __name__ == "__main__":
    main()
