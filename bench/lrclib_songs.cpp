// A run of songs looked up through lookup_lrclib and one Client, the same program on
// Linux and (built for Windows) under Wine, against the fake LRCLIB of tests/sites/
// (run-lrclib.sh starts it with the records of its songs and counts the TLS handshakes
// it makes). Every other song is found by /api/get; the rest are found by the search
// after a 404, so that both requests of a lookup share the connection too.
//
// Usage: lrclib_songs SERVICE_URL SONGS
// Prints the time the run took; exits with 1 when a song did not get its lyric.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "http/client.h"
#include "lookup/lrclib.h"

int main(int argc, char** argv)
{
    using namespace kevra;
    if (argc != 3) {
        std::fprintf(stderr, "usage: lrclib_songs SERVICE_URL SONGS\n");
        return 2;
    }
    const Text service(argv[1]);
    const int songs = std::atoi(argv[2]);
    http::Client client(lrclib_client_name());
    int missed = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int song = 0; song < songs; ++song) {
        // The records are "Song N" and "Other N (Live)" by "Singer", N from 0 to 49.
        const Text title = concat_text(song % 2 == 0 ? "Song " : "Other ", number_to_text(song / 2 % 50));
        const LyricAnswer answer = lookup_lrclib({title, "Singer", 200}, client, service);
        if (answer.lyric.empty()) {
            ++missed;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d songs in %.2f s, %d without their lyric\n", songs, seconds, missed);
    return missed == 0 ? 0 : 1;
}
