#include "server/http/BackendHttpServer.hpp"

#include "protocol/WireFormat.hpp"
#include "server/http/RequestHandler.hpp"
#include "server/http/ServerConnection.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace server {
namespace {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;

/// A failed accept (out of file descriptors, say) is tried again after this.
constexpr std::chrono::milliseconds AcceptRetry{100};

/// How long a loop's thread looks out for more work before it sleeps.
constexpr std::chrono::microseconds LookOut{50};

/// One event loop and what keeps it running while it has no connection.
struct EventLoop {
    asio::io_context io{1};
    asio::executor_work_guard<asio::io_context::executor_type> open{io.get_executor()};

    /// Runs the loop until it has no more work. After its last handler the
    /// thread looks out for the next for a few tens of microseconds before it
    /// sleeps in the poll, yielding its core meanwhile to any thread that has
    /// work: a client's next request usually comes within that time, and the
    /// send that wakes a sleeping thread costs the sender (over loopback, the
    /// client) several microseconds of its own, and the woken thread more.
    void Run() {
        auto busy = std::chrono::steady_clock::now();
        for (;;) {
            if (io.poll() > 0) {
                busy = std::chrono::steady_clock::now();
                continue;
            }
            if (io.stopped()) return;
            if (std::chrono::steady_clock::now() - busy < LookOut) {
                std::this_thread::yield();
                continue;
            }
            if (io.run_one() == 0) return;
            busy = std::chrono::steady_clock::now();
        }
    }
};

} // namespace

class BackendHttpServer::Impl : public ConnectionHost {
public:
    Impl(Backend& backend, HttpServerSettings settings)
        : settings_(std::move(settings)), handler_(backend, settings_.log), loops_(MakeLoops(settings_.threads)),
          io_(loops_.front()->io), acceptor_(io_), retry_(io_) {}

    int Bind() {
        if (port_ >= 0) return port_;
        boost::system::error_code error;
        Tcp::endpoint endpoint;
        asio::ip::address address = asio::ip::make_address(settings_.host, error);
        if (!error) {
            endpoint = Tcp::endpoint(address, static_cast<unsigned short>(settings_.port));
        } else {
            Tcp::resolver resolver(io_);
            auto found = resolver.resolve(settings_.host, std::to_string(settings_.port),
                                          Tcp::resolver::passive | Tcp::resolver::numeric_service, error);
            if (!error && found.begin() != found.end()) endpoint = *found.begin();
        }
        // Address reuse lets a restarted server bind over connections still
        // closing; it never lets two servers listen on one port.
        if (!error) acceptor_.open(endpoint.protocol(), error);
        if (!error) acceptor_.set_option(Tcp::acceptor::reuse_address(true), error);
        if (!error) acceptor_.bind(endpoint, error);
        if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
        if (error) {
            boost::system::error_code ignored;
            acceptor_.close(ignored);
            throw std::runtime_error(
                fmt::format("cannot listen on {0}:{1}: {2}", settings_.host, settings_.port, error.message()));
        }
        port_ = acceptor_.local_endpoint().port();
        return port_;
    }

    /// The first loop (the one that accepts) runs on the calling thread, each other on one of its own.
    void Serve() {
        Bind();
        std::vector<std::thread> threads;
        for (std::size_t i = 1; i < loops_.size(); ++i) {
            threads.emplace_back([loop = loops_[i].get()] { loop->Run(); });
        }
        if (!stopping_) Accept();
        loops_.front()->Run();
        for (std::thread& t : threads) t.join();
    }

    void Stop() {
        if (stopRequested_.exchange(true)) return;
        asio::post(io_, [this] { BeginStop(); });
    }

    std::size_t Connections() const { return open_.load(); }

    // --- ConnectionHost ---
    const HttpServerSettings& Settings() const override { return settings_; }
    const RequestHandler& Handler() const override { return handler_; }
    void Closed(const std::shared_ptr<ServerConnection>& connection) override {
        std::lock_guard lock(connectionsMutex_);
        if (connections_.erase(connection) > 0) --open_;
    }
    bool Stopping() const override { return stopping_; }

private:
    static std::vector<std::unique_ptr<EventLoop>> MakeLoops(int threads) {
        std::vector<std::unique_ptr<EventLoop>> loops(std::size_t(std::max(threads, 1)));
        for (auto& loop : loops) loop = std::make_unique<EventLoop>();
        return loops;
    }

    /// Each new connection goes to the next loop in turn, and stays there.
    void Accept() {
        EventLoop& loop = *loops_[nextLoop_];
        nextLoop_ = (nextLoop_ + 1) % loops_.size();
        acceptor_.async_accept(loop.io, [this](boost::system::error_code error, Tcp::socket socket) {
            if (stopping_ || error == asio::error::operation_aborted) return;
            if (error) {
                // Out of descriptors or memory: new clients wait in the backlog meanwhile.
                if (error.value() != lastAcceptError_) Log(fmt::format("accepting a connection failed: {0}", error.message()));
                lastAcceptError_ = error.value();
                retry_.expires_after(AcceptRetry);
                retry_.async_wait([this](boost::system::error_code e) {
                    if (!e && !stopping_) Accept();
                });
                return;
            }
            lastAcceptError_ = 0;
            if (open_ >= settings_.maxConnections) {
                Turn(std::move(socket));
            } else {
                auto connection = std::make_shared<ServerConnection>(std::move(socket), *this);
                {
                    std::lock_guard lock(connectionsMutex_);
                    connections_.insert(connection);
                    ++open_;
                }
                asio::post(connection->Executor(), [connection] { connection->Start(); });
            }
            Accept();
        });
    }

    /// A connection past the cap: a 503 it can read, then closed.
    void Turn(Tcp::socket socket) {
        const std::string message =
            fmt::format("The server holds its most connections ({0}); try again later.", settings_.maxConnections);
        // One log line a second at most, however many are turned away.
        const auto now = std::chrono::steady_clock::now();
        if (now - lastTurnedLog_ >= std::chrono::seconds(1)) {
            lastTurnedLog_ = now;
            handler_.Refuse(503, ErrorKind::Failure, message);
        }
        HttpResponse response{503, protocol::WireFormat::RequestError(ErrorKind::Failure, message).dump(), true};
        const std::string wire = response.Wire();
        boost::system::error_code ignored;
        socket.non_blocking(true, ignored);
        socket.write_some(asio::buffer(wire), ignored);
        socket.shutdown(Tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    void BeginStop() {
        stopping_ = true;
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        retry_.cancel();
        // A copy: closing takes each out of the set. Each closes on its own loop.
        std::vector<std::shared_ptr<ServerConnection>> open;
        {
            std::lock_guard lock(connectionsMutex_);
            open.assign(connections_.begin(), connections_.end());
        }
        for (const auto& connection : open) {
            asio::post(connection->Executor(), [connection] { connection->CloseIfIdle(); });
        }
        // Each loop ends once its last connection has closed.
        for (auto& loop : loops_) loop->open.reset();
    }

    void Log(const std::string& line) const {
        if (settings_.log) settings_.log(line);
    }

    HttpServerSettings settings_;
    RequestHandler handler_;
    std::vector<std::unique_ptr<EventLoop>> loops_;
    /// The first loop's: it also accepts, turns away and stops.
    asio::io_context& io_;
    Tcp::acceptor acceptor_;
    asio::steady_timer retry_;
    std::size_t nextLoop_ = (nextLoop_ + 1) % loops_.size();
    std::mutex connectionsMutex_;
    std::unordered_set<std::shared_ptr<ServerConnection>> connections_;
    std::atomic<std::size_t> open_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> stopRequested_{false};
    int port_ = -1;
    int lastAcceptError_ = 0;
    std::chrono::steady_clock::time_point lastTurnedLog_{};
};

BackendHttpServer::BackendHttpServer(Backend& backend, HttpServerSettings settings)
    : impl_(std::make_unique<Impl>(backend, std::move(settings))) {}

BackendHttpServer::~BackendHttpServer() {
    Stop();
    if (thread_.joinable()) thread_.join();
}

int BackendHttpServer::Bind() { return port_ = impl_->Bind(); }

void BackendHttpServer::Serve() { impl_->Serve(); }

int BackendHttpServer::Start() {
    Bind();
    if (!thread_.joinable()) thread_ = std::thread([this] { impl_->Serve(); });
    return port_;
}

void BackendHttpServer::Stop() { impl_->Stop(); }

std::size_t BackendHttpServer::Connections() const { return impl_->Connections(); }

} // namespace server
