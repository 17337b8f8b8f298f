// The WinINet transport: the root handle, connection and request are WinINet's own,
// opened with the agent, flags and arguments the exchange has always used. WinINet
// blocks in its calls, so a read never answers kStillWaiting.

#include <windows.h>
#include <wininet.h>

#include <string>

#include "http/transport.h"

namespace kevra {

struct Transport::Handles {
    HINTERNET root = nullptr;
    HINTERNET connection = nullptr;
    HINTERNET request = nullptr;
    // WinINet answers a header query on a request that was never answered with an
    // empty block of its own; there is no response to take it from.
    bool answered = false;
};

namespace {

void close_handle(HINTERNET& handle)
{
    if (handle != nullptr) {
        InternetCloseHandle(handle);
        handle = nullptr;
    }
}

}  // namespace

Transport::Transport() : handles_(std::make_unique<Handles>()) {}

Transport::~Transport()
{
    close_request();
    close_connection();
    close_root();
}

bool Transport::open_root(const Text& proxy)
{
    if (proxy.empty()) {
        handles_->root = InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    } else {
        const Text proxy_list = concat_text("http=", proxy);
        handles_->root = InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_PROXY, proxy_list.data(), nullptr, 0);
    }
    return handles_->root != nullptr;
}

bool Transport::connect(const Text& host, int32_t port)
{
    // No credentials: empty texts, not null, which would let WinINet pick defaults.
    handles_->connection = InternetConnectA(handles_->root, host.c_str_or_null(), static_cast<INTERNET_PORT>(port), "",
                                            "", INTERNET_SERVICE_HTTP, 0, 0);
    return handles_->connection != nullptr;
}

bool Transport::open_request(const Text& verb, const Text& path)
{
    handles_->request = HttpOpenRequestA(handles_->connection, verb.c_str_or_null(), path.c_str_or_null(), "HTTP/1.1",
                                         nullptr, nullptr, INTERNET_FLAG_RELOAD, 0);
    return handles_->request != nullptr;
}

void Transport::send(const Text& headers, const Text& body)
{
    // WinINet only reads the body, whatever the signature says.
    void* optional = body.empty() ? nullptr : const_cast<char*>(body.data());
    handles_->answered = HttpSendRequestA(handles_->request, headers.c_str_or_null(),
                                          static_cast<DWORD>(headers.length()), optional,
                                          static_cast<DWORD>(body.length())) != FALSE;
}

int32_t Transport::read(ByteSet& buffer)
{
    DWORD count = 0;
    InternetReadFile(handles_->request, buffer.data(), static_cast<DWORD>(buffer.length()), &count);
    return static_cast<int32_t>(count);
}

int64_t Transport::announced_length()
{
    DWORD length = 0;
    DWORD size = sizeof length;
    if (!HttpQueryInfoA(handles_->request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size,
                        nullptr)) {
        return -1;
    }
    return length;
}

Text Transport::header_block()
{
    // The first call only asks for the size, which the block may need whatever it is;
    // the exchange decides what fits.
    if (!handles_->answered) {
        return {};
    }
    DWORD size = 0;
    HttpQueryInfoA(handles_->request, HTTP_QUERY_RAW_HEADERS_CRLF, nullptr, &size, nullptr);
    if (size == 0) {
        return {};
    }
    std::string block(size, '\0');
    if (!HttpQueryInfoA(handles_->request, HTTP_QUERY_RAW_HEADERS_CRLF, block.data(), &size, nullptr)) {
        return {};
    }
    block.resize(size);
    return Text(std::move(block));
}

void Transport::close_request()
{
    close_handle(handles_->request);
}

void Transport::close_connection()
{
    close_handle(handles_->connection);
}

void Transport::close_root()
{
    close_handle(handles_->root);
}

void store_cookie(const Text& url, const Text& name, const Text& data)
{
    InternetSetCookieA(url.c_str_or_null(), name.c_str_or_null(), data.c_str_or_null());
}

}  // namespace kevra
