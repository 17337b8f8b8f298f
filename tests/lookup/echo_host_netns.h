#pragma once
// A test host that answers echoes or stays silent, in a network namespace of its own,
// joined by a veth pair to a second namespace that the calling thread enters for the
// object's lifetime. Sockets the thread opens meanwhile live in that namespace, so the
// probe reaches nothing but the test host and its own loopback: the machine's routes
// and name server are out of reach.

#include <string>

namespace kevra::testing {

class EchoHostNetns {
public:
    static constexpr const char* kHostAddress = "198.18.0.2";
    static constexpr const char* kOwnAddress = "198.18.0.1";

    // Made as root only; failure() says what went wrong otherwise.
    EchoHostNetns();
    ~EchoHostNetns();
    EchoHostNetns(const EchoHostNetns&) = delete;
    EchoHostNetns& operator=(const EchoHostNetns&) = delete;

    // Empty when both namespaces stand and the thread is inside its own.
    const std::string& failure() const { return failure_; }

    // Whether the test host's kernel leaves echo requests unanswered.
    bool set_host_silent(bool silent);
    // Whether the thread's namespace lets every group open unprivileged ICMP datagram
    // sockets, or no group, which leaves raw sockets only.
    bool allow_datagram_sockets(bool allow);

private:
    bool run(const std::string& command);

    std::string own_;
    std::string host_;
    int original_ = -1;
    bool entered_ = false;
    std::string failure_;
};

}  // namespace kevra::testing
