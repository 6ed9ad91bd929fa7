#pragma once
// A TCP listener on 127.0.0.1, on a port of the system's choosing, that takes
// every connection into its queue and never answers one: reachable, as a
// listener of another program that holds a request is. Told to the guard of
// the test's own addresses (OwnAddresses.h) only when the test means to
// reach it.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "tests/support/OwnAddresses.h"

namespace quv::test {

class SilentListener {
public:
    enum class Guard { Told, NotTold };

    explicit SilentListener(Guard guard) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto* raw = reinterpret_cast<sockaddr*>(&address);
        if (fd_ < 0 || ::bind(fd_, raw, length) != 0 || ::listen(fd_, 16) != 0 ||
            ::getsockname(fd_, raw, &length) != 0) {
            close();
            throw std::runtime_error("no loopback listener");
        }
        port_ = ntohs(address.sin_port);
        if (guard == Guard::Told) markPortOpened(port_);
    }
    ~SilentListener() { close(); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    // Stops listening: a connection to the port is refused from now on.
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    std::string hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return "http://" + hostAndPort() + path; }
    // A connection waits in the queue: something reached the listener.
    bool wasReached() const {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) == 1;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace quv::test
