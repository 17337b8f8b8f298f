// The libcurl transport keeps only the cookies that the exchange hands it. (WinINet
// also stores a response's cookies on its own, whatever the size of the header block.)

#include <gtest/gtest.h>

#include "http/http_request.h"
#include "local_sites.h"

namespace kevra {
namespace {

using testing::query_escape;
using testing::site_url;

TEST(HttpRequestCookies, HeaderBlockThatDoesNotFitStoresNoCookie)
{
    const std::string filler = "X-Filler: " + std::string(1000, 'f');
    Text headers;
    Text response_headers;
    http_request(site_url("/respond?header=" + query_escape(filler) + "&header=" +
                          query_escape("Set-Cookie: kevra_not_stored=1; path=/")),
                 "", "", headers, "", response_headers);

    Text next_headers;
    const ByteSet echo = http_request(site_url("/echo/not-stored"), "", "", next_headers, "", response_headers);
    EXPECT_EQ(echo.view().find("kevra_not_stored"), std::string_view::npos) << echo.view();
}

}  // namespace
}  // namespace kevra
