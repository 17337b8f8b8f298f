#!/usr/bin/env python3
"""The system's CA store with a test CA added, for programs that must trust our test
servers the way they trust any server: through the store, and only there.

  trust_store.py CA_PEM -- COMMAND [ARG...]

runs COMMAND (a Linux program, or a Windows one through Wine, whose WinINet reads the
same store at each start) in a mount namespace of its own where /etc/ssl/certs holds
the system's certificates and CA_PEM: in the bundle ca-certificates.crt and in the
hashed folder. The machine's own store is never changed; the namespace and its mount
end with COMMAND, whose exit status this one returns. Root only.

tests/e2e/netns.py builds the same store for the client of a test network
(SiteNetwork.trust), where "ip netns exec" mounts it.
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

SYSTEM_SSL = pathlib.Path("/etc/ssl")
BUNDLE = "ca-certificates.crt"
OUR_NAME = "kevra-test-ca.pem"


def build_store(ca_pem, ssl_dir):
    """Makes ssl_dir a copy of /etc/ssl (its private keys left out) whose certs folder
    also holds ca_pem: in the bundle, as a file of its own and under its hash name."""
    ssl_dir = pathlib.Path(ssl_dir)
    certs = ssl_dir / "certs"
    shutil.rmtree(ssl_dir, ignore_errors=True)
    # The folder's links point into /usr/share/ca-certificates, so they stay good.
    shutil.copytree(SYSTEM_SSL / "certs", certs, symlinks=True)
    if (SYSTEM_SSL / "openssl.cnf").exists():
        shutil.copy2(SYSTEM_SSL / "openssl.cnf", ssl_dir / "openssl.cnf")
    (ssl_dir / "private").mkdir(mode=0o700)
    ca = pathlib.Path(ca_pem).read_bytes()
    with open(certs / BUNDLE, "ab") as bundle:
        bundle.write(b"\n" + ca)
    (certs / OUR_NAME).write_bytes(ca)
    subject_hash = subprocess.run(["openssl", "x509", "-hash", "-noout", "-in", str(certs / OUR_NAME)],
                                  check=True, capture_output=True, text=True).stdout.strip()
    number = 0
    while (certs / f"{subject_hash}.{number}").exists():
        number += 1
    (certs / f"{subject_hash}.{number}").symlink_to(OUR_NAME)
    return ssl_dir


def run_trusting(ca_pem, command, **kwargs):
    """Runs command with the store of build_store mounted over /etc/ssl/certs in a mount
    namespace of its own; its CompletedProcess."""
    with tempfile.TemporaryDirectory(prefix="kevra-store-") as temp:
        store = build_store(ca_pem, pathlib.Path(temp) / "ssl")
        mount_then_run = 'mount --bind "$1" /etc/ssl/certs && shift && exec "$@"'
        return subprocess.run(["unshare", "--mount", "--propagation", "private", "sh", "-c", mount_then_run, "sh",
                               str(store / "certs"), *command], **kwargs)


def main():
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        sys.exit(__doc__)
    if os.geteuid() != 0:
        sys.exit("trust_store.py needs root to make a mount namespace")
    sys.exit(run_trusting(sys.argv[1], sys.argv[3:]).returncode)


if __name__ == "__main__":
    main()
