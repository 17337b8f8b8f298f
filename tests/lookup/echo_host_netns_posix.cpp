/*
 * Builds two network namespaces joined by a veth pair with shell ip commands, moves the calling
 * thread into the first, and moves it back on destruction. Construction stops at the first failing
 * command, and run leaves that command's text in failure_. The sysctl setters each act on one
 * namespace through ip netns exec, so they need the constructor to have made both.
 */
#include "echo_host_netns.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>

namespace kevra::testing {

EchoHostNetns::EchoHostNetns()
{
    // The process id keeps test programs that run at the same time apart.
    const std::string prefix = "kevra-probe-" + std::to_string(getpid());
    own_ = prefix + "-own";
    host_ = prefix + "-host";
    const std::string in_own = "ip -n " + own_ + " ";
    const std::string in_host = "ip -n " + host_ + " ";
    // The && chain runs nothing after the first failure; the destructor still deletes whichever
    // namespaces were made.
    const bool made = run("ip netns add " + own_) && run("ip netns add " + host_) &&
                      run(in_own + "link add to-host type veth peer name to-own netns " + host_) &&
                      run(in_own + "addr add " + kOwnAddress + "/24 dev to-host") &&
                      run(in_host + "addr add " + kHostAddress + "/24 dev to-own") &&
                      run(in_own + "link set lo up") && run(in_own + "link set to-host up") &&
                      run(in_host + "link set lo up") && run(in_host + "link set to-own up");
    if (!made) {
        return;
    }
    // The thread's current namespace is kept open so the destructor can send the thread back to
    // it; setns moves only the calling thread.
    original_ = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int own = open(("/run/netns/" + own_).c_str(), O_RDONLY | O_CLOEXEC);
    entered_ = original_ >= 0 && own >= 0 && setns(own, CLONE_NEWNET) == 0;
    if (own >= 0) {
        close(own);
    }
    if (!entered_) {
        failure_ = "could not enter namespace " + own_;
    }
}

EchoHostNetns::~EchoHostNetns()
{
    if (entered_) {
        setns(original_, CLONE_NEWNET);
    }
    if (original_ >= 0) {
        close(original_);
    }
    // Deleting a namespace also removes its end of the veth pair, and with it the
    // other end.
    for (const std::string& name : {own_, host_}) {
        std::system(("ip netns del " + name + " 2>/dev/null").c_str());
    }
}

bool EchoHostNetns::set_host_silent(bool silent)
{
    return run("ip netns exec " + host_ + " sysctl -qw net.ipv4.icmp_echo_ignore_all=" + (silent ? "1" : "0"));
}

bool EchoHostNetns::allow_datagram_sockets(bool allow)
{
    // "1 0" puts its low end above its high end, an empty range that admits no group.
    const std::string range = allow ? "0 2147483647" : "1 0";
    return run("ip netns exec " + own_ + " sysctl -qw net.ipv4.ping_group_range='" + range + "'");
}

bool EchoHostNetns::run(const std::string& command)
{
    // A nonzero status means the command failed or no shell ran; failure_ keeps only the latest
    // failure.
    if (std::system(command.c_str()) != 0) {
        failure_ = "failed: " + command;
        return false;
    }
    return true;
}

}  // namespace kevra::testing
