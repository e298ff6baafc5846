// The device's connection to daylilyd closes cleanly while a request is still
// going out: the game quitting in the middle of a large write neither waits
// the write out nor loses the request's answer, which says it went unanswered.

#include "services/http/HttpConnection.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

using namespace services;

namespace {

/// A port whose connections are taken into the backlog and never read.
class DeafServer {
public:
    DeafServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~DeafServer() { ::close(listener_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int listener_ = -1;
    int port_ = 0;
};

TEST(HttpConnection, ClosingWhileARequestIsBeingWrittenFailsItAsUnanswered) {
    DeafServer server;
    auto connection = std::make_unique<HttpConnection>(
        HttpConnection::Settings{server.Url(), std::chrono::milliseconds(2000), std::chrono::milliseconds(5000)});
    // Far more than the sockets' buffers hold: the write waits for a reader.
    std::promise<HttpReply> answered;
    connection->Post("/v1/cloud-save/save", std::string(32 * 1024 * 1024, 'x'), "token",
                     [&answered](HttpReply r) { answered.set_value(std::move(r)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    connection.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << "cut short, not waited out";
    std::future<HttpReply> reply = answered.get_future();
    ASSERT_EQ(reply.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    const HttpReply r = reply.get();
    EXPECT_FALSE(r.answered) << r.failure;
}

} // namespace
