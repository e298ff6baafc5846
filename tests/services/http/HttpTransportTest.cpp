// What only the HTTP transport meets: a server that goes away and comes back,
// one that never answers, tokens that expire on the server, and answers that
// arrive while frames go on.

#include "../TransportsFixture.hpp"

#include "services/cloudsave/CloudSaveException.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace services;
using servicestest::Is;
using servicestest::MessageOf;

namespace {

// Rethrows the stored failure, because an exception_ptr can only be inspected by catching it. The
// answer is -1 when the failure is not a ServiceException, so a comparison with an expected code
// then fails instead of ending the test. The pointer must not be null: rethrow_exception requires
// a real exception.
int ErrorCodeOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ServiceException& e) {
        return e.ErrorCode();
    } catch (...) {
        return -1;
    }
}

class HttpTransportTest : public servicestest::TransportsFixture {
protected:
    // Starts the services before signing in, since a sign-in on services that were not started
    // fails. The caller owns the returned suite.
    std::unique_ptr<HttpServiceSuite> SignedIn(const std::string& url) {
        auto device = HttpDevice(url, std::chrono::milliseconds(2000));
        Await(device->Initialize());
        Await(device->Authentication().SignInAnonymously());
        return device;
    }
};

TEST_F(HttpTransportTest, TheClientSurvivesTheServerGoingAwayAndComingBack) {
    const std::string url = Url();
    // The port is read while the first server is up, because the device keeps its URL and the
    // second server has to listen on the very same port.
    const int port = Http().Port();
    auto device = SignedIn(url);
    const std::string player = device->Authentication().PlayerId();
    Await(device->CloudSave().Save({{"k", "before"}}));

    StopServer();
    // Two attempts, so that a call made after an already failed one is checked as well as the
    // first failure.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::exception_ptr error = FailureOf(device->CloudSave().Load({"k"}));
        ASSERT_TRUE(Is<RequestFailedException>(error)) << MessageOf(error);
        EXPECT_EQ(ErrorCodeOf(error), RequestFailedException::NetworkError) << MessageOf(error);
    }
    EXPECT_TRUE(device->Authentication().IsSignedIn()) << "a lost connection is no sign-out";

    server::HttpServerSettings again;
    again.port = port;
    // Only the HTTP front is new. It stands on the same Backend(), which is why the value saved
    // earlier and the player are still found without another sign-in.
    server::BackendHttpServer back(Backend(), again);
    back.Start();
    EXPECT_EQ(Await(device->CloudSave().Load({"k"})).at("k"), "before");
    EXPECT_EQ(device->Authentication().PlayerId(), player);
}

TEST_F(HttpTransportTest, AServerThatNeverAnswersTimesOutAsARequestFailure) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is zero, so the system picks a free one, and getsockname then writes it
    // back for the URL.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 4), 0); // accepts connections into the backlog, never reads them
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    // The kernel completes the connection from the backlog, so it is the missing answer that runs
    // into the 200 ms limit.
    auto device = HttpDevice("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)), std::chrono::milliseconds(200));
    Await(device->Initialize());
    std::exception_ptr error = FailureOf(device->Authentication().SignInAnonymously());
    EXPECT_EQ(ErrorCodeOf(error), RequestFailedException::NetworkError) << MessageOf(error);
    EXPECT_FALSE(device->Authentication().IsSignedIn());
    ::close(listener);
}

TEST_F(HttpTransportTest, AnExpiredTokenIsRenewedForTheSamePlayer) {
    auto device = SignedIn(Url());
    const std::string player = device->Authentication().PlayerId();
    // Goes one hour past the session's lifetime, so the Save below meets an expired token. The
    // unchanged player id then rules out that a new anonymous player took over.
    Advance(settings.sessionLifetime + std::chrono::hours(1));
    Await(device->CloudSave().Save({{"k", "v"}}));
    EXPECT_EQ(device->Authentication().PlayerId(), player);
    EXPECT_EQ(Await(device->CloudSave().Load({"k"})).at("k"), "v");
}

TEST_F(HttpTransportTest, AnswersArriveWhileFramesGoOn) {
    HttpServiceSuite::ConnectOptions o;
    o.url = Url();
    // The test steps the frames itself here, to count how many pass before the sign-in is done.
    o.waitForReplies = false;
    auto device = HttpServiceSuite::Connect(o);
    Await(device->Initialize());
    engine::Task<void> signIn = device->Authentication().SignInAnonymously();
    int frames = 0;
    // The limit keeps a lost answer from hanging the test: 5000 rounds of at least 1 ms give up
    // after five seconds or more.
    while (!signIn.IsCompleted() && frames < 5000) {
        Frames(1);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(signIn.IsCompleted());
    signIn.Result();
    EXPECT_GE(frames, 2) << "the sign-in and the name read each take a later frame";
    EXPECT_TRUE(device->Authentication().IsSignedIn());
}

TEST_F(HttpTransportTest, ABadServerUrlIsRefusedAtOnce) {
    // In turn: nothing at all, a wrong scheme, no scheme, no host, and a path after the port. The
    // exception comes from Connect itself, not from a task awaited later.
    for (const char* url : {"", "ftp://host:1", "127.0.0.1:7420", "http://", "http://host:1/path"}) {
        SCOPED_TRACE(url);
        HttpServiceSuite::ConnectOptions o;
        o.url = url;
        EXPECT_THROW(HttpServiceSuite::Connect(o), std::invalid_argument);
    }
}

TEST_F(HttpTransportTest, InjectedFaultsWorkAsInProcess) {
    auto device = SignedIn(Url());
    // The fault is spent by one call: the first Save fails with it, and the same Save repeated
    // goes through.
    device->Faults().FailNext("CloudSave.Save", FaultKind::RateLimited);
    EXPECT_TRUE(Is<CloudSaveRateLimitedException>(FailureOf(device->CloudSave().Save({{"k", "v"}}))));
    Await(device->CloudSave().Save({{"k", "v"}}));
}

} // namespace
