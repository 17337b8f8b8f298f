#!/usr/bin/env python3
"""Does again, one step after another, what a kevra-cli run made the sites wait for, as a
bare client with no work of its own: each round of echoes (one echo to every site
address at once, waiting for all replies) and each recorded request on a connection of
its own. Prints the seconds it took in all. Root (a raw ICMP socket).

  replay_requests.py ROUNDS FILE   ROUNDS: how many echo rounds
                                   FILE: one request a line, "ADDRESS METHOD TARGET
                                   BODY", the last three in hexadecimal ("-": no body)
"""
import os
import pathlib
import select
import socket
import struct
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "e2e"))

from echo_responder import checksum  # noqa: E402


def echo_round(raw, addresses, sequence):
    ident = os.getpid() & 0xFFFF
    for address in addresses:
        request = struct.pack("!BBHHH", 8, 0, 0, ident, sequence)
        raw.sendto(request[:2] + struct.pack("!H", checksum(request)) + request[4:], (address, 0))
    waiting = set(addresses)
    deadline = time.monotonic() + 1
    while waiting and time.monotonic() < deadline:
        if not select.select([raw], [], [], max(0.0, deadline - time.monotonic()))[0]:
            break
        packet, (address, _) = raw.recvfrom(65535)
        message = packet[(packet[0] & 0x0F) * 4:]
        if message[0] == 0 and struct.unpack("!HH", message[4:8]) == (ident, sequence):
            waiting.discard(address)


def send(address, method, target, body):
    head = method + b" " + target + b" HTTP/1.1\r\nHost: " + address.encode() + b"\r\nConnection: close\r\n"
    if method == b"POST":
        head += b"Content-Type: application/x-www-form-urlencoded\r\nContent-Length: %d\r\n" % len(body)
    with socket.create_connection((address, 80)) as connection:
        connection.sendall(head + b"\r\n" + body)
        while connection.recv(65536):
            pass


def main():
    rounds = int(sys.argv[1])
    requests = []
    for line in open(sys.argv[2]):
        address, method, target, body = line.split()
        requests.append((address, bytes.fromhex(method), bytes.fromhex(target), bytes.fromhex(body.strip("-"))))
    addresses = sorted({request[0] for request in requests})
    with socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_ICMP) as raw:
        started = time.perf_counter()
        for sequence in range(rounds):
            echo_round(raw, addresses, sequence & 0xFFFF)
        for request in requests:
            send(*request)
        print(f"{time.perf_counter() - started:.3f}")


if __name__ == "__main__":
    main()
