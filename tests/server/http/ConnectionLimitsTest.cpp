// What one client can make daylilyd's HTTP front hold: idle and slow
// connections hold no thread, every phase of a request has its deadline, a
// body past the limit is refused before it is read (chunked or not, with a
// token or without), and connections past the cap get a 503. And what the
// threads do: each serves the requests of its own connections, side by side
// with the others.

#include "server/BackendFixture.hpp"
#include "server/http/RawConnection.hpp"

#include "server/http/BackendHttpServer.hpp"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace servertest {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

const std::string SignInRequest =
    "POST /v1/auth/sign-in-anonymously HTTP/1.1\r\nHost: t\r\nContent-Type: application/json\r\n"
    "Content-Length: 2\r\n\r\n{}";

class ConnectionLimitsTest : public BackendFixture {
protected:
    /// One thread: anything that held it would stop every other client.
    int Serve(const std::function<void(server::HttpServerSettings&)>& change = {}) {
        server::HttpServerSettings s;
        s.threads = 1;
        s.maxBodyBytes = 64 * 1024;
        s.headerTimeout = 400ms;
        s.bodyTimeout = 400ms;
        s.log = [](const std::string&) {};
        if (change) change(s);
        http_ = std::make_unique<server::BackendHttpServer>(Api(), s);
        return http_->Start();
    }
    /// A whole sign-in on a connection of its own: its status, or 0 when no answer came within 2 s.
    static int SignInStatus(int port) {
        RawConnection c(port);
        if (!c.Send(SignInRequest)) return 0;
        auto r = c.Read(2s);
        return r ? r->status : 0;
    }

    std::unique_ptr<server::BackendHttpServer> http_;
};

TEST_F(ConnectionLimitsTest, IdleAndSlowClientsHoldNoThread) {
    const int port = Serve([](server::HttpServerSettings& s) { s.headerTimeout = 5s; });
    std::vector<std::unique_ptr<RawConnection>> idle, slow;
    for (int i = 0; i < 50; ++i) idle.push_back(std::make_unique<RawConnection>(port));
    // Each slow client has sent part of a header and keeps adding a line.
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(slow.back()->Send("POST /v1/auth/sign-in-anonymously HTTP/1.1\r\n"));
    }
    for (int round = 0; round < 3; ++round) {
        for (auto& c : slow) c->Send("X-Slow: " + std::to_string(round) + "\r\n");
        EXPECT_EQ(SignInStatus(port), 200) << "round " << round;
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_GE(http_->Connections(), 70u);
}

TEST_F(ConnectionLimitsTest, AHeaderOrBodyTooSlowIsAnswered408AndClosed) {
    const int port = Serve();
    RawConnection header(port);
    ASSERT_TRUE(header.Send("POST /v1/auth/sign-in-anonymously HTTP/1.1\r\nHost: t\r\n"));
    RawConnection body(port);
    ASSERT_TRUE(body.Send("POST /v1/auth/sign-in-anonymously HTTP/1.1\r\nHost: t\r\nContent-Length: 10\r\n\r\n{"));
    // A line every 100 ms is never idle, and still too slow for the header's deadline.
    for (int i = 0; i < 6; ++i) {
        std::this_thread::sleep_for(100ms);
        header.Send("X-Slow: " + std::to_string(i) + "\r\n");
    }
    for (RawConnection* c : {&header, &body}) {
        auto r = c->Read(2s);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 408);
        EXPECT_EQ(Json::parse(r->body)["error"]["kind"], "Validation");
        EXPECT_TRUE(c->ClosedByServer(2s));
    }
}

TEST_F(ConnectionLimitsTest, AnIdleConnectionIsClosedAfterItsDeadline) {
    const int port = Serve([](server::HttpServerSettings& s) { s.idleTimeout = 300ms; });
    RawConnection c(port);
    ASSERT_TRUE(c.Send(SignInRequest));
    ASSERT_TRUE(c.Read(2s));
    EXPECT_FALSE(c.ClosedByServer(100ms));
    EXPECT_TRUE(c.ClosedByServer(2s));
}

TEST_F(ConnectionLimitsTest, ABodyPastTheLimitIsRefusedBeforeItIsSentAndWithoutAToken) {
    const int port = Serve();
    struct Case {
        const char* name;
        std::string head;  // sent first: the answer must come before anything more
        std::string rest;  // what a client would go on sending
    };
    const std::vector<Case> cases = {
        {"declared length", "POST /v1/cloud-save/save HTTP/1.1\r\nContent-Length: 268435456\r\n\r\n", ""},
        {"one large chunk", "POST /v1/cloud-save/save HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n10000000\r\n", ""},
        // Many small chunks add up past the limit: refused at the chunk that passes it.
        {"many small chunks", "POST /v1/cloud-save/save HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
         [] {
             std::string chunks;
             for (int i = 0; i < 80; ++i) chunks += "400\r\n" + std::string(1024, ' ') + "\r\n";
             return chunks;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection client(port);
        ASSERT_TRUE(client.Send(c.head));
        if (!c.rest.empty()) client.Send(c.rest);
        auto r = client.Read(2s);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 413);
        EXPECT_NE(r->body.find("larger than"), std::string::npos) << r->body;
        EXPECT_TRUE(client.ClosedByServer(2s));
    }
    // A chunked body within the limit is served as any other.
    RawConnection fine(port);
    ASSERT_TRUE(fine.Send("POST /v1/auth/sign-in-anonymously HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "1\r\n{\r\n1\r\n}\r\n0\r\n\r\n"));
    auto r = fine.Read(2s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
}

TEST_F(ConnectionLimitsTest, PastTheCapANewConnectionGets503) {
    const int port = Serve([](server::HttpServerSettings& s) { s.maxConnections = 3; });
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<RawConnection>(port));
    // The server counts a connection once it has accepted it.
    for (int i = 0; i < 100 && http_->Connections() < 3; ++i) std::this_thread::sleep_for(10ms);
    RawConnection extra(port);
    auto r = extra.Read(2s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503);
    EXPECT_NE(r->body.find("most connections"), std::string::npos) << r->body;
    EXPECT_TRUE(extra.ClosedByServer(2s));
    held.pop_back();
    for (int i = 0; i < 100 && http_->Connections() >= 3; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(SignInStatus(port), 200);
}

TEST_F(ConnectionLimitsTest, RequestsSentTogetherAreAnsweredInOrder) {
    const int port = Serve();
    RawConnection c(port);
    ASSERT_TRUE(c.Send(SignInRequest + SignInRequest +
                       "POST /v1/no/such HTTP/1.1\r\nContent-Length: 0\r\n\r\n"));
    EXPECT_EQ(c.Read(2s).value_or(RawConnection::Response{}).status, 200);
    EXPECT_EQ(c.Read(2s).value_or(RawConnection::Response{}).status, 200);
    EXPECT_EQ(c.Read(2s).value_or(RawConnection::Response{}).status, 404);
}

TEST_F(ConnectionLimitsTest, ATakenPortIsRefusedNotShared) {
    const int port = Serve();
    server::HttpServerSettings second;
    second.port = port;
    server::BackendHttpServer other(Api(), second);
    try {
        other.Bind();
        ADD_FAILURE() << "a second server bound the port in use";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos) << e.what();
    }
    EXPECT_EQ(SignInStatus(port), 200);
}

TEST_F(ConnectionLimitsTest, EachThreadServesItsConnectionsSideBySideWithTheOthers) {
    // A clock that holds every request which reads it until told to go on,
    // noting which threads it holds. A known session is checked against it
    // before any lock of the backend is taken.
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool hold = false;
        std::set<std::thread::id> held;
    };
    auto gate = std::make_shared<Gate>();
    auto now = now_;
    Settings().clockSource = [gate, now] {
        std::unique_lock lock(gate->mutex);
        if (gate->hold) {
            gate->held.insert(std::this_thread::get_id());
            gate->changed.notify_all();
            gate->changed.wait_for(lock, 5s, [&] { return !gate->hold; });
        }
        return *now;
    };
    constexpr std::size_t Threads = 3;
    const int port = Serve([](server::HttpServerSettings& s) { s.threads = int(Threads); });
    std::vector<std::unique_ptr<RawConnection>> clients;
    std::vector<std::string> reads;
    std::vector<int> statuses;
    for (std::size_t i = 0; i < Threads; ++i) {
        clients.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(clients.back()->Send(SignInRequest));
        auto r = clients.back()->Read(2s);
        ASSERT_TRUE(r && r->status == 200);
        const std::string body = R"({"board": "monday_leaderboard_buckets"})";
        reads.push_back("POST /v1/leaderboards/get-player-score HTTP/1.1\r\nHost: t\r\nAuthorization: Bearer " +
                        Json::parse(r->body)["sessionToken"].get<std::string>() + "\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\n\r\n" + body);
        // The first read checks the session in full; the next finds it known.
        ASSERT_TRUE(clients.back()->Send(reads.back()));
        statuses.push_back(clients.back()->Read(2s).value_or(RawConnection::Response{}).status);
        ASSERT_NE(statuses.back(), 0);
    }
    {
        std::lock_guard lock(gate->mutex);
        gate->hold = true;
    }
    for (std::size_t i = 0; i < Threads; ++i) ASSERT_TRUE(clients[i]->Send(reads[i]));
    // Connections spread over the threads: all of them are held at once.
    // Served one after another, only one would be.
    std::size_t heldAtOnce = 0;
    {
        std::unique_lock lock(gate->mutex);
        gate->changed.wait_for(lock, 3s, [&] { return gate->held.size() >= Threads; });
        heldAtOnce = gate->held.size();
        gate->hold = false;
    }
    gate->changed.notify_all();
    EXPECT_EQ(heldAtOnce, Threads);
    for (std::size_t i = 0; i < Threads; ++i) {
        EXPECT_EQ(clients[i]->Read(2s).value_or(RawConnection::Response{}).status, statuses[i]);
    }
}

} // namespace
} // namespace servertest
