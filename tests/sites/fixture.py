#!/usr/bin/env python3
"""Starts and stops the servers that tests talk to, as a CTest fixture.

  fixture.py start STATE_DIR   starts the recording site, the two fake lyric sites, the
                               web service and the fake LRCLIB (http and https) and a
                               tinyproxy on free ports of 127.0.0.1 and writes
                               STATE_DIR/sites.txt, one "name port" line each: "site",
                               "keyword", "form", the web service's "service..." lines,
                               the fake LRCLIB's "lrclib..." lines, "proxy", and
                               "closed", a port that nothing listens on; the https
                               certificates and their CA are in STATE_DIR/certs
  fixture.py stop STATE_DIR    stops what start started

The servers outlive the start command, which returns once they answer; test programs
(also Windows ones under Wine, which cannot start them) read the ports from the file.
"""
import os
import pathlib
import shutil
import signal
import socket
import subprocess
import sys
import time

import test_certificates

HERE = pathlib.Path(__file__).resolve().parent


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_until_answering(port, process):
    for _ in range(200):
        if process.poll() is not None:
            sys.exit(f"a server on port {port} ended at start")
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return
        except OSError:
            time.sleep(0.05)
    sys.exit(f"nothing answers on port {port}")


def spawn(state, name, command):
    log = open(state / f"{name}.log", "wb")
    # Its own session and no pipes of ours, so that CTest does not wait for it.
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                               start_new_session=True)
    with open(state / "pids", "a") as pids:
        pids.write(f"{process.pid}\n")
    return process


def start_site(state):
    port_file = state / "site.port"
    port_file.unlink(missing_ok=True)
    process = spawn(state, "site", [sys.executable, str(HERE / "recording_site.py"), str(port_file)])
    for _ in range(200):
        if port_file.exists():
            port = int(port_file.read_text())
            wait_until_answering(port, process)
            return port
        time.sleep(0.05)
    sys.exit("the recording site wrote no port")


def start_lyric_sites(state):
    """The "keyword PORT" and "form PORT" lines of the fake lyric sites."""
    port_file = state / "lyric.ports"
    port_file.unlink(missing_ok=True)
    process = spawn(state, "lyric", [sys.executable, str(HERE / "lyric_sites.py"), "--keyword-port", "0",
                                     "--form-port", "0", "--port-file", str(port_file)])
    return port_lines(port_file, process, "the lyric sites")


def port_lines(port_file, process, what):
    """The "name port" lines that process writes to port_file, once every port answers."""
    for _ in range(200):
        if port_file.exists():
            lines = port_file.read_text()
            for line in lines.split("\n"):
                if line:
                    wait_until_answering(int(line.split()[1]), process)
            return lines
        time.sleep(0.05)
    sys.exit(f"{what} wrote no ports")


def start_web_service(state):
    """The web service's "service... PORT" lines; its certificates are made first."""
    certs = test_certificates.make(state / "certs")
    port_file = state / "service.ports"
    port_file.unlink(missing_ok=True)
    process = spawn(state, "service", [sys.executable, str(HERE / "web_service.py"), "--certs", str(certs),
                                       "--port-file", str(port_file)])
    return port_lines(port_file, process, "the web service")


def start_lrclib(state):
    """The fake LRCLIB's "lrclib... PORT" lines; it serves the web service's certificates."""
    port_file = state / "lrclib.ports"
    port_file.unlink(missing_ok=True)
    process = spawn(state, "lrclib", [sys.executable, str(HERE / "lrclib_service.py"), "--certs",
                                      str(state / "certs"), "--port-file", str(port_file)])
    return port_lines(port_file, process, "the fake LRCLIB")


def start_proxy(state):
    port = free_port()
    config = state / "tinyproxy.conf"
    config.write_text(f"Port {port}\nListen 127.0.0.1\nTimeout 60\nAllow 127.0.0.1\n"
                      f"MaxClients 20\nLogLevel Warning\n"
                      + ("User nobody\nGroup nogroup\n" if os.geteuid() == 0 else ""))
    tinyproxy = shutil.which("tinyproxy") or "/usr/bin/tinyproxy"
    wait_until_answering(port, spawn(state, "proxy", [tinyproxy, "-d", "-c", str(config)]))
    return port


def stop(state):
    pids = state / "pids"
    if not pids.exists():
        return
    for pid in pids.read_text().split():
        try:
            os.kill(int(pid), signal.SIGTERM)
        except ProcessLookupError:
            pass
    pids.unlink()


def main():
    command, state = sys.argv[1], pathlib.Path(sys.argv[2])
    state.mkdir(parents=True, exist_ok=True)
    stop(state)
    if command == "start":
        (state / "sites.txt").unlink(missing_ok=True)
        lines = (f"site {start_site(state)}\n{start_lyric_sites(state)}{start_web_service(state)}"
                 f"{start_lrclib(state)}proxy {start_proxy(state)}\nclosed {free_port()}\n")
        (state / "sites.txt").write_text(lines)


if __name__ == "__main__":
    main()
