#include "RequestLoop.hpp"

#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

/// The value of a header field in an answer's header (name in lower case), or npos.
std::size_t FieldValue(const std::string& header, const char* lowerName) {
    const std::size_t length = std::strlen(lowerName);
    for (std::size_t at = header.find("\r\n"); at != std::string::npos && at + 2 < header.size();
         at = header.find("\r\n", at + 2)) {
        const std::size_t line = at + 2;
        if (header.size() < line + length + 1 || header[line + length] != ':') continue;
        bool same = true;
        for (std::size_t i = 0; i < length && same; ++i) same = std::tolower(header[line + i]) == lowerName[i];
        if (same) return line + length + 1;
    }
    return std::string::npos;
}

} // namespace

RequestLoop::RequestLoop(std::vector<sockaddr_in> addresses, std::size_t connections)
    : addresses_(std::move(addresses)) {
    epoll_ = ::epoll_create1(0);
    if (epoll_ < 0) throw std::runtime_error("epoll_create1 failed");
    connections_.resize(connections);
    for (std::size_t i = 0; i < connections; ++i) {
        connections_[i].fd = Open(i);
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.u64 = i;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, connections_[i].fd, &e);
    }
}

RequestLoop::~RequestLoop() {
    for (Connection& c : connections_) {
        if (c.fd >= 0) ::close(c.fd);
    }
    if (epoll_ >= 0) ::close(epoll_);
}

int RequestLoop::Open(std::size_t connection) {
    const sockaddr_in& address = addresses_[connection % addresses_.size()];
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("connecting to the server failed");
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

bool RequestLoop::Flush(Connection& c) {
    while (c.sent < c.out.size()) {
        const ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (n <= 0) return false; // requests are small: the socket takes them whole
        c.sent += std::size_t(n);
    }
    return true;
}

int RequestLoop::TakeAnswer(Connection& c) {
    const std::size_t end = c.in.find("\r\n\r\n");
    if (end == std::string::npos) return -1;
    const std::string header = c.in.substr(0, end + 2);
    const std::size_t length = FieldValue(header, "content-length");
    const std::size_t body = length == std::string::npos ? 0 : std::strtoul(header.c_str() + length, nullptr, 10);
    if (c.in.size() < end + 4 + body) return -1;
    const int status = header.size() > 12 ? std::atoi(header.c_str() + 9) : 0; // "HTTP/1.1 200 OK"
    c.in.erase(0, end + 4 + body);
    return status;
}

RequestLoop::Result RequestLoop::Run(double seconds, const NextRequest& next) {
    Result result;
    result.latenciesMicros.reserve(1 << 20);
    const Clock::time_point start = Clock::now();
    const Clock::time_point stopAt = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto send = [&](std::size_t i) {
        Connection& c = connections_[i];
        c.out = next(i);
        c.sent = 0;
        c.sentAt = Clock::now();
        c.waiting = true;
        if (!Flush(c)) {
            ++result.failures;
            c.waiting = false;
        }
    };
    for (std::size_t i = 0; i < connections_.size(); ++i) send(i);
    std::size_t inFlight = connections_.size();
    const Clock::time_point giveUpAt = stopAt + std::chrono::seconds(5);
    std::vector<epoll_event> events(connections_.size());
    char chunk[65536];
    while (inFlight > 0 && Clock::now() < giveUpAt) {
        const int ready = ::epoll_wait(epoll_, events.data(), int(events.size()), 100);
        if (ready < 0 && errno != EINTR) break;
        for (int k = 0; k < ready; ++k) {
            const std::size_t i = std::size_t(events[std::size_t(k)].data.u64);
            Connection& c = connections_[i];
            const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                // The server closed it (or it failed): a failure, and a new connection.
                ++result.failures;
                ::epoll_ctl(epoll_, EPOLL_CTL_DEL, c.fd, nullptr);
                ::close(c.fd);
                c.fd = Open(i);
                epoll_event e{};
                e.events = EPOLLIN;
                e.data.u64 = i;
                ::epoll_ctl(epoll_, EPOLL_CTL_ADD, c.fd, &e);
                c.in.clear();
                if (c.waiting) --inFlight;
                c.waiting = false;
                if (Clock::now() < stopAt) {
                    send(i);
                    if (c.waiting) ++inFlight;
                }
                continue;
            }
            c.in.append(chunk, std::size_t(n));
            const int status = TakeAnswer(c);
            if (status < 0) continue;
            const Clock::time_point now = Clock::now();
            if (status == 200) {
                result.latenciesMicros.push_back(std::chrono::duration<double, std::micro>(now - c.sentAt).count());
            } else {
                ++result.failures;
            }
            c.waiting = false;
            --inFlight;
            if (now < stopAt) {
                send(i);
                if (c.waiting) ++inFlight;
            }
        }
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}
