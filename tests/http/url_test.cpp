/*
 * Checks url_host, url_port and url_path on one table, each row giving every expected part. The
 * rows show the parts are cut by searching the text: the whole address is lowered for the host, a
 * query without a slash stays in the host, and a scheme further into the text is still found.
 */
#include "http/url.h"

#include <gtest/gtest.h>

namespace kevra {
namespace {

struct UrlCase {
    const char* name;
    Text url;
    Text host;
    Text host_with_port;
    // 80 when no colon follows the host, 0 when no digit follows the colon, and otherwise the
    // leading digits, so ":8080ab" gives 8080; INT32_MAX once the digits overflow.
    int32_t port;
    Text path;
};

TEST(UrlParts, CutTheAddressByItsText)
{
    const UrlCase cases[] = {
        {"host and path", "http://www.example.com/a/b?q=1", "www.example.com", "www.example.com", 80, "/a/b?q=1"},
        {"port", "http://www.example.com:8080/a", "www.example.com", "www.example.com:8080", 8080, "/a"},
        {"no slash after the host", "http://www.example.com", "www.example.com", "www.example.com", 80, "/"},
        {"no scheme", "www.example.com/a", "www.example.com", "www.example.com", 80, "/a"},
        {"empty address", "", "", "", 80, "/"},
        {"capital host and path", "http://WWW.Example.COM/A/B", "www.example.com", "www.example.com", 80, "/A/B"},
        {"query without a slash", "http://www.example.com?Q=1", "www.example.com?q=1", "www.example.com?q=1", 80, "/"},
        {"colon without digits", "http://www.example.com:/a", "www.example.com", "www.example.com:", 0, "/a"},
        {"port without a leading digit", "http://www.example.com:x80/a", "www.example.com", "www.example.com:x80", 0,
         "/a"},
        {"port followed by letters", "http://www.example.com:8080ab/a", "www.example.com", "www.example.com:8080ab",
         8080, "/a"},
        {"port beyond 32 bits", "http://www.example.com:99999999999/a", "www.example.com",
         "www.example.com:99999999999", 2147483647, "/a"},
        {"capital scheme", "HTTP://www.example.com/a", "http", "http:", 0, "//www.example.com/a"},
        {"scheme further in", "go?to=http://www.example.com/a", "www.example.com", "www.example.com", 80, "/a"},
        {"host that also occurs inside the scheme", "http://t/x", "t", "t", 80, "//t/x"},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(url_host(c.url), c.host);
        // true keeps everything from the colon as written, even ":x80".
        EXPECT_EQ(url_host(c.url, true), c.host_with_port);
        EXPECT_EQ(url_port(c.url), c.port);
        EXPECT_EQ(url_path(c.url), c.path);
    }
}

}  // namespace
}  // namespace kevra
