/*
 * Tests web_address, which turns an http or https address into a WebAddress or gives no value, and
 * client_redirect_target, which resolves a Location against such an address. A parsed address has
 * its scheme and host lowered, keeps the path with its case and escapes as written, and takes 80
 * or 443 when no port is named.
 */
#include "http/web_address.h"

#include <gtest/gtest.h>

#include "http/redirect.h"

namespace kevra::http {
namespace {

TEST(WebAddress, CutsBothSchemesIntoTheirParts)
{
    struct AddressCase {
        const char* name;
        Text url;
        bool secure;
        Text host;
        int32_t port;
        Text path;
        Text origin;
    };
    // origin() leaves out the port only when it is the scheme's default: https on 443 drops it,
    // while http on 443 keeps it.
    const AddressCase cases[] = {
        {"https default port", "https://lrclib.net/api/get?track_name=a", true, "lrclib.net", 443,
         "/api/get?track_name=a", "https://lrclib.net"},
        {"http default port", "http://lyrics.example/x", false, "lyrics.example", 80, "/x", "http://lyrics.example"},
        {"port named", "https://localhost:8443/a", true, "localhost", 8443, "/a", "https://localhost:8443"},
        {"default port named", "https://localhost:443/a", true, "localhost", 443, "/a", "https://localhost"},
        {"http on 443", "http://localhost:443/a", false, "localhost", 443, "/a", "http://localhost:443"},
        {"no path", "https://Host.Example", true, "host.example", 443, "/", "https://host.example"},
        {"scheme in capitals", "HTTPS://host/a#b", true, "host", 443, "/a#b", "https://host"},
        {"path keeps its letter case", "http://h/A?B=%C3%A9", false, "h", 80, "/A?B=%C3%A9", "http://h"},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<WebAddress> address = web_address(c.url);
        // ASSERT ends the case at once, because the lines after it dereference the address.
        ASSERT_TRUE(address.has_value());
        EXPECT_EQ(address->secure, c.secure);
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->path, c.path);
        EXPECT_EQ(address->origin(), c.origin);
    }
}

// Each of these must be refused: another or missing scheme, an empty host, user info, a port that
// is 0, above 65535, empty or not all digits, a bracketed host, a space, line break or delete
// byte, and bytes above 0x7F in the host.
TEST(WebAddress, RefusesWhatIsNotSafeToSend)
{
    const char* const refused[] = {
        "ftp://host/",
        "host/path",
        "https://",
        "https:///path",
        "https://user@host/",
        "https://host:0/",
        "https://host:65536/",
        "https://host:/",
        "https://host:44a/",
        "https://[::1]/",
        "https://ho st/",
        "https://host/a b",
        "https://host/a\r\nX-Injected: 1",
        "https://host/a\x7F",
        "https://h\xB8\xE8/",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(web_address(url).has_value());
    }
}

TEST(ClientRedirectTarget, FollowsUpToHttpsAndNeverDown)
{
    const WebAddress secure = *web_address("https://host.example:8443/dir/page?q=/x");
    const WebAddress plain = *web_address("http://host.example/dir/page");
    struct TargetCase {
        const char* name;
        const WebAddress& from;
        Text location;
        Text target;
    };
    const TargetCase cases[] = {
        {"https to https", secure, "https://other.example/x", "https://other.example/x"},
        {"http to https", plain, "HTTPS://other.example/x", "https://other.example/x"},
        {"http to http", plain, "http://other.example/x", "http://other.example/x"},
        {"https to http", secure, "http://other.example/x", ""},
        {"https to http in capitals", secure, "HTTP://other.example/x", ""},
        {"no scheme keeps https", secure, "//other.example/x", "https://other.example/x"},
        {"no scheme keeps http", plain, "//other.example/x", "http://other.example/x"},
        {"absolute path keeps the origin", secure, "/x?y=1", "https://host.example:8443/x?y=1"},
        {"relative path beside the page", secure, "next", "https://host.example:8443/dir/next"},
        {"another scheme", secure, "ftp://other.example/x", ""},
        {"scheme without slashes", plain, "mailto:kevra@example.com", ""},
        {"space", secure, "/a b", ""},
        {"line feed", secure, "/a\nX-Injected: 1", ""},
        {"empty", secure, "", ""},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(client_redirect_target(c.from, c.location), c.target);
    }
}

}  // namespace
}  // namespace kevra::http
