"""A small network of Linux network namespaces in which the programs' built-in site
names lead to the fake lyric sites of tests/sites/.

  NAMEbr  a bridge that joins the other three through veth pairs; no address
  NAMEcl  the client, 198.18.0.1; /etc/netns/NAMEcl/hosts gives the two site names
  NAMEkw  the keyword site, 198.18.0.2, on port 80
  NAMEfm  the form site, 198.18.0.3, on port 80
  NAMElr  the fake LRCLIB, 198.18.0.4: https on port 443 with a certificate for
          lrclib.net from a test CA that the client trusts, plain http on port 80

The client's hosts file gives each site two names: the build's own (which lie under
".invalid" unless the build names real sites) and a name outside ".invalid"
(NAMED_HOSTS) that settings and options can give, for the source choice that counts
named sites only. lrclib.net, the built-in LRCLIB address's host, leads to the fake.

198.18.0.0/24 (the benchmarking range) is on no link of these machines; the machine's
own namespace gets no address or route of it. The site namespaces answer no echo
themselves (net.ipv4.icmp_echo_ignore_all=1): an echo responder there gives a site the
round-trip time a test asks for, and a site without one is silent. SiteNetwork.trust
gives the client's programs a system CA store that also holds a test CA. Root only.
"""
import json
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import time
import urllib.parse

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "sites"))
import trust_store  # noqa: E402
from delays import Delays  # noqa: E402
# What measured_exec runs inside a namespace: the program as its own child, then its
# exit status, wall time, peak resident memory and CPU time written to a file.
_MEASURE = """
import os, subprocess, sys, time
started = time.monotonic()
child = subprocess.Popen(sys.argv[2:])
_, status, usage = os.wait4(child.pid, 0)
with open(sys.argv[1], "w") as f:
    f.write(f"{os.waitstatus_to_exitcode(status)} {time.monotonic() - started} {usage.ru_maxrss} "
            f"{usage.ru_utime + usage.ru_stime}")
"""
SITES = HERE.parent / "sites" / "lyric_sites.py"
LRCLIB = HERE.parent / "sites" / "lrclib_service.py"
CERTIFICATES = HERE.parent / "sites" / "test_certificates.py"
ECHO_RESPONDER = HERE / "echo_responder.py"

NETWORK = "198.18.0.0/24"
ADDRESSES = {"cl": "198.18.0.1", "kw": "198.18.0.2", "fm": "198.18.0.3", "lr": "198.18.0.4"}
SITE_NAMES = {"keyword": "kw", "form": "fm"}
NAMED_HOSTS = {"keyword": "keyword.kevra.test", "form": "form.kevra.test"}
LRCLIB_HOST = "lrclib.net"
_OURS = re.compile(r"^kv(\d+)(br|cl|kw|fm|lr)$")


def ip(*args, check=True):
    return subprocess.run(["ip", *args], check=check, capture_output=True, text=True).stdout


def network_in_use():
    """True when the test range is already on a link or route of this namespace."""
    return "198.18.0." in ip("-4", "route") or "198.18.0." in ip("-4", "addr")


def _remove_namespace(name):
    for pid in ip("netns", "pids", name, check=False).split():
        try:
            os.kill(int(pid), signal.SIGKILL)
        except ProcessLookupError:
            pass
    ip("netns", "del", name, check=False)
    shutil.rmtree(f"/etc/netns/{name}", ignore_errors=True)


def remove_stale_networks():
    """Removes the namespaces of earlier runs whose process is gone (killed at a time
    limit, say), with what still runs in them."""
    for line in ip("netns", "list").splitlines():
        match = _OURS.match(line.split(" ")[0])
        if match and not pathlib.Path(f"/proc/{match.group(1)}").exists():
            _remove_namespace(match.group(0))


class SiteNetwork:
    def __init__(self, keyword_host, form_host, work_dir):
        self.prefix = f"kv{os.getpid()}"
        self.hosts = {"keyword": keyword_host, "form": form_host}
        self.work_dir = pathlib.Path(work_dir)
        self.sites = {}
        self.responders = {}
        self.lrclib = None
        self.namespaces = []

    def ns(self, role):
        return self.prefix + role

    # Building and removing.

    def __enter__(self):
        try:
            self._build()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _build(self):
        remove_stale_networks()
        if network_in_use():
            sys.exit(f"{NETWORK} is already in use on this machine; the test network would clash with it")
        bridge = self.ns("br")
        for role in ("br", *ADDRESSES):
            ip("netns", "add", self.ns(role))
            self.namespaces.append(self.ns(role))
            ip("-n", self.ns(role), "link", "set", "lo", "up")
        ip("-n", bridge, "link", "add", "br0", "type", "bridge")
        ip("-n", bridge, "link", "set", "br0", "up")
        for role, address in ADDRESSES.items():
            ip("-n", bridge, "link", "add", role, "type", "veth", "peer", "name", "eth0", "netns", self.ns(role))
            ip("-n", bridge, "link", "set", role, "master", "br0")
            ip("-n", bridge, "link", "set", role, "up")
            ip("-n", self.ns(role), "addr", "add", f"{address}/24", "dev", "eth0")
            ip("-n", self.ns(role), "link", "set", "eth0", "up")
        for role in SITE_NAMES.values():
            self.exec(role, ["sysctl", "-q", "-w", "net.ipv4.icmp_echo_ignore_all=1"], check=True)
        hosts = pathlib.Path(f"/etc/netns/{self.ns('cl')}/hosts")
        hosts.parent.mkdir(parents=True, exist_ok=True)
        hosts.write_text("127.0.0.1 localhost\n"
                         + "".join(f"{ADDRESSES[SITE_NAMES[site]]} {host} {NAMED_HOSTS[site]}\n"
                                   for site, host in self.hosts.items())
                         + f"{ADDRESSES['lr']} {LRCLIB_HOST}\n")

    def close(self):
        for process in list(self.sites.values()) + list(self.responders.values()) + [self.lrclib]:
            _stop(process)
        self.lrclib = None
        self.sites.clear()
        self.responders.clear()
        for name in reversed(self.namespaces):
            _remove_namespace(name)
        self.namespaces.clear()

    def trust(self, ca_pem):
        """Makes every program that runs in the client namespace from now on trust
        ca_pem through the system store, Wine's WinINet included: "ip netns exec" mounts
        /etc/netns/NAMEcl/ssl over /etc/ssl, and close removes it with the rest."""
        trust_store.build_store(ca_pem, pathlib.Path(f"/etc/netns/{self.ns('cl')}/ssl"))

    # Running things inside.

    def command(self, role, argv):
        return ["ip", "netns", "exec", self.ns(role), *argv]

    def exec(self, role, argv, **kwargs):
        return subprocess.run(self.command(role, argv), **kwargs)

    def measured_exec(self, role, argv, log_file, **kwargs):
        """Runs argv in role's namespace, its output and errors to log_file: its exit
        status, wall seconds, peak resident memory in KiB and CPU seconds (user and
        system). A small process inside the
        namespace starts it and measures it, so the figures leave out "ip netns exec"
        itself, whose own peak is some 14 MB."""
        result_file = log_file.with_suffix(".measured")
        with open(log_file, "wb") as log:
            self.exec(role, [sys.executable, "-c", _MEASURE, str(result_file), *argv],
                      stdout=log, stderr=subprocess.STDOUT, **kwargs)
        status, seconds, peak_kib, cpu_seconds = result_file.read_text().split()
        return int(status), float(seconds), int(peak_kib), float(cpu_seconds)

    # The sites.

    def start_sites(self, catalogues, delays=Delays()):
        """Starts each named site ("keyword", "form") with its catalogue (bytes) on port 80
        of its namespace, answering after the delays (tests/sites/delays.py); a running
        one is restarted."""
        for site, songs in catalogues.items():
            _stop(self.sites.pop(site, None))
            role = SITE_NAMES[site]
            songs_file = self.work_dir / f"{site}-songs.txt"
            songs_file.write_bytes(songs)
            port_file = self.work_dir / f"{site}-port.txt"
            port_file.unlink(missing_ok=True)
            with open(self.work_dir / f"{site}-site.log", "ab") as log:
                self.sites[site] = subprocess.Popen(
                    self.command(role, [sys.executable, str(SITES), f"--{site}-port", "80", "--bind", ADDRESSES[role],
                                        "--port-file", str(port_file), "--songs", str(songs_file),
                                        *delays.arguments()]),
                    stdin=subprocess.DEVNULL, stdout=log, stderr=log)
            _wait_for(lambda: port_file.exists(), self.sites[site], f"the {site} site did not start")

    def site_request(self, site, path, body=None):
        """A control request to a site (a POST when there is a body), from inside the
        client namespace; the answer's body."""
        url = f"http://{ADDRESSES[SITE_NAMES[site]]}{path}"
        fetch = ("import sys, urllib.request\n"
                 "body = sys.stdin.buffer.read() if sys.argv[2] == 'post' else None\n"
                 "opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))\n"
                 "sys.stdout.buffer.write(opener.open(sys.argv[1], body, timeout=10).read())\n")
        return self.exec("cl", [sys.executable, "-c", fetch, url, "get" if body is None else "post"],
                         input=body or b"", capture_output=True, check=True).stdout

    def requests(self, site):
        """The requests the site received since its catalogue was last set: one
        (method, target, body) of bytes each."""
        lines = self.site_request(site, "/_requests").decode("ascii").splitlines()

        def unescape(value):
            return b"" if value == "-" else urllib.parse.unquote_to_bytes(value)

        return [tuple(unescape(field) for field in line.split(" ")[1:4]) for line in lines]

    def set_catalogue(self, site, songs):
        self.site_request(site, "/_songs", songs)

    # The fake LRCLIB.

    def start_lrclib(self, delays=Delays()):
        """Starts the fake LRCLIB, without records, answering after the delays, and makes
        the client trust its CA; a running one is restarted."""
        _stop(self.lrclib)
        certs = self.work_dir / "lrclib-certs"
        if not certs.exists():
            subprocess.run([sys.executable, str(CERTIFICATES), str(certs), LRCLIB_HOST], check=True)
            self.trust(certs / "ca.pem")
        port_file = self.work_dir / "lrclib-port.txt"
        port_file.unlink(missing_ok=True)
        with open(self.work_dir / "lrclib.log", "ab") as log:
            self.lrclib = subprocess.Popen(
                self.command("lr", [sys.executable, str(LRCLIB), "--certs", str(certs), "--bind", ADDRESSES["lr"],
                                    "--port-file", str(port_file), "--lrclib-tls-port", "443",
                                    "--lrclib-port", "80", *delays.arguments()]),
                stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        _wait_for(lambda: port_file.exists(), self.lrclib, "the fake LRCLIB did not start")

    def lrclib_request(self, path, body=None):
        """A control request to the fake LRCLIB's plain port from inside the client
        namespace (a POST when there is a body); the answer's body."""
        fetch = ("import sys, urllib.request\n"
                 "body = sys.stdin.buffer.read() if sys.argv[2] == 'post' else None\n"
                 "opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))\n"
                 "sys.stdout.buffer.write(opener.open(sys.argv[1], body, timeout=10).read())\n")
        return self.exec("cl", [sys.executable, "-c", fetch, f"http://{ADDRESSES['lr']}{path}",
                                "get" if body is None else "post"],
                         input=body or b"", capture_output=True, check=True).stdout

    def set_lrclib_records(self, records):
        """Gives the fake LRCLIB its records (a list of dicts) and empties its request log."""
        self.lrclib_request("/_setup", json.dumps({"records": records}).encode("utf-8"))

    def lrclib_requests(self):
        """The /api request targets the fake LRCLIB received since its records were set."""
        lines = self.lrclib_request("/_requests").decode("utf-8").splitlines()
        return [line.split("\t")[0] for line in lines]

    def lrclib_handshakes(self):
        return int(self.lrclib_request("/handshakes?port=lrclib_tls"))

    # The echo round-trip times.

    def set_echo(self, site, delay_ms):
        """Gives the site an echo round-trip time of delay_ms, or makes it silent (None)."""
        _stop(self.responders.pop(site, None))
        if delay_ms is None:
            return
        role = SITE_NAMES[site]
        with open(self.work_dir / f"{site}-echo.log", "ab") as log:
            process = subprocess.Popen(self.command(role, [sys.executable, str(ECHO_RESPONDER), str(delay_ms)]),
                                       stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=log)
        self.responders[site] = process
        # It says "ready" once it listens, and nothing more.
        if process.stdout.readline() != b"ready\n":
            raise RuntimeError(f"the {site} site's echo responder did not start (see {log.name})")


def _wait_for(ready, process, failure):
    for _ in range(200):
        if ready():
            return
        if process.poll() is not None:
            raise RuntimeError(f"{failure} (it ended with {process.returncode})")
        time.sleep(0.05)
    raise RuntimeError(failure)


def _stop(process):
    if process is None:
        return
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    if process.stdout:
        process.stdout.close()
