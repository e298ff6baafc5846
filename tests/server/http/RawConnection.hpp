#pragma once
// A plain TCP connection to a loopback port for tests that must send what no
// HTTP client would: a header a byte at a time, a chunked body past the limit,
// two requests in one write, or nothing at all. Every wait is bounded.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace servertest {

class RawConnection {
public:
    explicit RawConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
        int one = 1;
        if (fd_ >= 0) ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~RawConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return fd_ >= 0; }

    /// False once the server has closed its side (or the write failed).
    bool Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (fd_ >= 0 && sent < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += std::size_t(n);
        }
        return fd_ >= 0;
    }

    struct Response {
        int status = 0;
        std::string body;
    };
    /// The next answer, read to the end of its body; nothing when none came in time.
    std::optional<Response> Read(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            std::size_t headerEnd = pending_.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::size_t length = 0;
                std::size_t at = pending_.find("Content-Length: ");
                if (at != std::string::npos && at < headerEnd) length = std::strtoul(pending_.c_str() + at + 16, nullptr, 10);
                if (pending_.size() >= headerEnd + 4 + length) {
                    Response r;
                    r.status = std::atoi(pending_.c_str() + 9);
                    r.body = pending_.substr(headerEnd + 4, length);
                    pending_.erase(0, headerEnd + 4 + length);
                    return r;
                }
            }
            if (!Fill(until)) return std::nullopt;
        }
    }

    /// True when the server closes the connection within the timeout (after
    /// any answer it sends first, which is kept for Read).
    bool ClosedByServer(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (Fill(until)) {
        }
        return closed_;
    }

private:
    /// Reads what has come; false on a timeout or once the server closed.
    bool Fill(std::chrono::steady_clock::time_point until) {
        if (fd_ < 0 || closed_) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0) return false;
        char chunk[4096];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            closed_ = true;
            return false;
        }
        pending_.append(chunk, std::size_t(n));
        return true;
    }

    int fd_ = -1;
    bool closed_ = false;
    std::string pending_;
};

} // namespace servertest
