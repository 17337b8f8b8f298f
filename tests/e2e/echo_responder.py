#!/usr/bin/env python3
"""Answers ICMP echo requests after a fixed delay, giving a test host its round-trip time.

The kernels here have no netem, so a test site gets its probe time in user space: turn
off the kernel's own echo answers in the site's network namespace and run this there,
as root:

    ip netns exec SITE sysctl -qw net.ipv4.icmp_echo_ignore_all=1
    ip netns exec SITE python3 tests/e2e/echo_responder.py 40 &

Every echo request that reaches the namespace is answered DELAY_MS milliseconds after
it arrived, with the request's identifier, sequence number and payload; requests that
arrive meanwhile wait in turn, each for its own delay. A probe of the site then takes
DELAY_MS and a millisecond or two (10 gave 11-12 ms, 40 gave 42 ms). The responder
prints "ready" once it listens, and runs until stopped (SIGTERM or SIGINT); a stopped
responder leaves the site silent, so its probes time out. Python 3's standard library
only.
"""

import heapq
import select
import signal
import socket
import struct
import sys
import time

ECHO_REPLY = 0
ECHO_REQUEST = 8
# From <linux/icmp.h>: a raw ICMP socket's filter of the message types it drops.
SOL_RAW = 255
ICMP_FILTER = 1


def checksum(data: bytes) -> int:
    if len(data) % 2:
        data += b"\0"
    total = sum(struct.unpack(f"!{len(data) // 2}H", data))
    while total > 0xFFFF:
        total = (total & 0xFFFF) + (total >> 16)
    return ~total & 0xFFFF


def reply_to(packet: bytes) -> bytes | None:
    """The echo reply to an IP packet holding an echo request, None for anything else."""
    header_length = (packet[0] & 0x0F) * 4
    message = packet[header_length:]
    if len(message) < 8 or message[0] != ECHO_REQUEST or message[1] != 0:
        return None
    # Identifier, sequence number and payload stay as they came.
    reply = bytes([ECHO_REPLY, 0, 0, 0]) + message[4:]
    return reply[:2] + struct.pack("!H", checksum(reply)) + reply[4:]


def main() -> int:
    if len(sys.argv) != 2 or not sys.argv[1].isdigit():
        print(f"usage: {sys.argv[0]} DELAY_MS", file=sys.stderr)
        return 2
    delay = int(sys.argv[1]) / 1000
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))

    with socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_ICMP) as raw:
        raw.setsockopt(SOL_RAW, ICMP_FILTER, struct.pack("I", ~(1 << ECHO_REQUEST) & 0xFFFFFFFF))
        print("ready", flush=True)
        due = []  # (time to send, arrival order, reply, address)
        arrivals = 0
        while True:
            wait = max(0.0, due[0][0] - time.monotonic()) if due else None
            readable, _, _ = select.select([raw], [], [], wait)
            if readable:
                packet, (address, _) = raw.recvfrom(65535)
                reply = reply_to(packet)
                if reply is not None:
                    arrivals += 1
                    heapq.heappush(due, (time.monotonic() + delay, arrivals, reply, address))
            while due and due[0][0] <= time.monotonic():
                _, _, reply, address = heapq.heappop(due)
                raw.sendto(reply, (address, 0))


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        sys.exit(0)
