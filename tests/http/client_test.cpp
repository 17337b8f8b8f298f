#include "http/client.h"

#include <gtest/gtest.h>

#include "local_sites.h"

namespace kevra::http {
namespace {

using testing::site_url;

TEST(Client, GetsABodyOverPlainHttp)
{
    Client client("Kevra/test");
    const Response response =
        client.get(site_url("/respond?status=200&header=X-Kind%3A%20lyric&body=hello"), "", 1024);
    EXPECT_EQ(response.outcome, Outcome::Answered);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.view(), "hello");
    EXPECT_EQ(response.header("x-kind"), "lyric");
}

}  // namespace
}  // namespace kevra::http
