// Client cases that hold for the libcurl transport alone.

#include <gtest/gtest.h>

#include "http/client.h"
#include "local_sites.h"

namespace kevra::http {
namespace {

using testing::local_sites;
using testing::service_url;

// A chunked body announces no length, so only its missing last chunk shows that it was
// cut. WinINet under Wine takes the closed connection for the body's end and gives no
// error, so there the same body counts as whole.
TEST(ClientWithLibcurl, TakesChunksCutShortForABodyCutShort)
{
    Client client("Kevra/test");
    const Response response = client.get(service_url("http", local_sites().service, "/chunked-cut?send=3"), "", 1024);
    EXPECT_EQ(response.outcome, Outcome::CutShort);
    EXPECT_EQ(response.status, 200);
}

}  // namespace
}  // namespace kevra::http
