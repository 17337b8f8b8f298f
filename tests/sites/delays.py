"""How long a fake service waits before it answers a request: a fixed delay, plus a
random one of up to a given length.

The random part is drawn from the seed and the request itself (its site, method,
target and body), not from the order in which requests arrive: a client that sends
several requests at once meets each of them with the same delay again when a run is
repeated with the same seed, whatever order the requests come in.
"""
import hashlib


class Delays:
    def __init__(self, fixed_ms=0, random_ms=0, seed="0"):
        if fixed_ms < 0 or random_ms < 0:
            raise ValueError("a delay cannot be negative")
        self.fixed_ms, self.random_ms, self.seed = fixed_ms, random_ms, str(seed)

    @classmethod
    def from_arguments(cls, args):
        return cls(args.delay_ms, args.random_delay_ms, args.seed)

    def arguments(self):
        """The command line that gives a service these delays."""
        return ["--delay-ms", str(self.fixed_ms), "--random-delay-ms", str(self.random_ms), "--seed", self.seed]

    def seconds(self, *request):
        """The wait before the answer to the request whose parts (bytes) are given."""
        extra = 0
        if self.random_ms:
            digest = hashlib.sha256(b"\0".join([self.seed.encode(), *request])).digest()
            extra = int.from_bytes(digest[:8], "big") % (self.random_ms + 1)
        return (self.fixed_ms + extra) / 1000


def add_arguments(parser):
    parser.add_argument("--delay-ms", type=int, default=0,
                        help="milliseconds every request waits before its answer")
    parser.add_argument("--random-delay-ms", type=int, default=0,
                        help="up to this many milliseconds more, drawn from the seed and the request")
    parser.add_argument("--seed", default="0", help="the seed of the random delays")
