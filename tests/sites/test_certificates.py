#!/usr/bin/env python3
"""Makes, with the openssl command, the certificates that the https tests serve.

  test_certificates.py DIR [NAME...]

writes into DIR:
  ca.pem                      the test CA, which the tests trust through the system
                              store (trust_store.py), never anything else
  good.pem, good.key          a server certificate from that CA for the NAMEs (default:
                              localhost and 127.0.0.1), valid now
  wrong-name.pem, .key        from that CA, valid now, for wrong-name.invalid only
  expired.pem, .key           from that CA for the NAMEs, expired a year ago
  unknown-ca.pem, .key        for the NAMEs, valid now, from a second CA that nobody
                              trusts
Each .pem holds the server certificate, then its CA's. Nothing is made when the files
are there already and name the same NAMEs.
"""
import ipaddress
import pathlib
import secrets
import subprocess
import sys
import tempfile
import time

DEFAULT_NAMES = ["localhost", "127.0.0.1"]
FILES = ["ca.pem", "good.pem", "good.key", "wrong-name.pem", "wrong-name.key", "expired.pem", "expired.key",
         "unknown-ca.pem", "unknown-ca.key"]


def openssl(*args, cwd):
    result = subprocess.run(["openssl", *args], cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"openssl {args[0]} failed: {result.stderr}")


def subject_alt_names(names):
    def entry(name):
        try:
            ipaddress.ip_address(name)
            return f"IP:{name}"
        except ValueError:
            return f"DNS:{name}"

    return ",".join(entry(name) for name in names)


def make_ca(work, name):
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", f"{name}.key", "-out", f"{name}.pem",
            "-days", "30", "-subj", f"/CN=Kevra {name}", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign", cwd=work)


def make_server(work, ca, name, names, start, end):
    """A server certificate signed by ca, valid from start to end (openssl ca dates)."""
    (work / "index.txt").write_text("")
    # openssl reads the serial as hex of an even number of digits.
    (work / "serial").write_text(f"{secrets.randbits(63):016x}\n")
    (work / f"{name}.ext").write_text(
        "[ ca ]\ndefault_ca = test\n"
        "[ test ]\ndatabase = index.txt\nserial = serial\nnew_certs_dir = .\ndefault_md = sha256\n"
        "policy = anything\nunique_subject = no\ncopy_extensions = none\nx509_extensions = server\n"
        "[ anything ]\ncommonName = supplied\n"
        "[ server ]\nbasicConstraints = critical,CA:FALSE\nkeyUsage = critical,digitalSignature,keyEncipherment\n"
        f"extendedKeyUsage = serverAuth\nsubjectAltName = {subject_alt_names(names)}\n")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", f"{name}.key", "-out", f"{name}.csr",
            "-subj", f"/CN={names[0]}", cwd=work)
    openssl("ca", "-batch", "-config", f"{name}.ext", "-cert", f"{ca}.pem", "-keyfile", f"{ca}.key",
            "-in", f"{name}.csr", "-out", f"{name}.crt", "-startdate", start, "-enddate", end, "-notext", cwd=work)
    (work / f"{name}.chain").write_bytes((work / f"{name}.crt").read_bytes() + (work / f"{ca}.pem").read_bytes())


def make(directory, names=None):
    names = names or DEFAULT_NAMES
    directory = pathlib.Path(directory)
    directory.mkdir(parents=True, exist_ok=True)
    stamp = directory / "names.txt"
    if stamp.exists() and stamp.read_text() == " ".join(names) and all((directory / f).exists() for f in FILES):
        return directory
    year = 365 * 24 * 3600
    now = time.time()

    def date(seconds):
        return time.strftime("%Y%m%d%H%M%SZ", time.gmtime(seconds))

    with tempfile.TemporaryDirectory() as temp:
        work = pathlib.Path(temp)
        make_ca(work, "ca")
        make_ca(work, "stranger")
        make_server(work, "ca", "good", names, date(now - 3600), date(now + 30 * 24 * 3600))
        make_server(work, "ca", "wrong-name", ["wrong-name.invalid"], date(now - 3600), date(now + 30 * 24 * 3600))
        make_server(work, "ca", "expired", names, date(now - 2 * year), date(now - year))
        make_server(work, "stranger", "unknown-ca", names, date(now - 3600), date(now + 30 * 24 * 3600))
        (directory / "ca.pem").write_bytes((work / "ca.pem").read_bytes())
        for name in ("good", "wrong-name", "expired", "unknown-ca"):
            (directory / f"{name}.pem").write_bytes((work / f"{name}.chain").read_bytes())
            (directory / f"{name}.key").write_bytes((work / f"{name}.key").read_bytes())
    stamp.write_text(" ".join(names))
    return directory


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    make(sys.argv[1], sys.argv[2:])
