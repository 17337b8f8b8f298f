#!/usr/bin/env python3
"""Sends recorded requests again, one after another, each on a connection of its own
as kevra-cli sends them, and prints the seconds they took in all.

  replay_requests.py FILE   FILE: one request a line, "ADDRESS METHOD TARGET BODY"
                            with the last three in hexadecimal ("-": no body)
"""
import socket
import sys
import time


def send(address, method, target, body):
    head = method + b" " + target + b" HTTP/1.1\r\nHost: " + address.encode() + b"\r\nConnection: close\r\n"
    if method == b"POST":
        head += b"Content-Type: application/x-www-form-urlencoded\r\nContent-Length: %d\r\n" % len(body)
    with socket.create_connection((address, 80)) as connection:
        connection.sendall(head + b"\r\n" + body)
        while connection.recv(65536):
            pass


def main():
    requests = []
    for line in open(sys.argv[1]):
        address, method, target, body = line.split()
        requests.append((address, bytes.fromhex(method), bytes.fromhex(target), bytes.fromhex(body.strip("-"))))
    started = time.perf_counter()
    for request in requests:
        send(*request)
    print(f"{time.perf_counter() - started:.3f}")


if __name__ == "__main__":
    main()
