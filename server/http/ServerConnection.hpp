#pragma once
// One client connection of daylilyd's HTTP front, on the event loop. Between
// requests it holds only its socket and a deadline (no buffer, no thread);
// a request's bytes are read as they come and fed to the HTTP parser, which
// refuses a header or a body past its bound (a chunked body as soon as a
// chunk's size would pass it) before reading any further. A request that has
// fully arrived goes to a worker, which calls the backend and writes the
// answer at once; the connection then waits for the next request (the worker
// starts that wait itself when the whole answer went out).
//
// Every phase has a deadline of its own: idle (between requests), header,
// body and write. A client too slow for the header or the body gets 408.

#include "server/http/BackendHttpServer.hpp"
#include "server/http/HttpResponse.hpp"
#include "server/http/RequestHandler.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace server {

class ServerConnection;

/// What a connection needs of the server that accepted it.
class ConnectionHost {
public:
    virtual ~ConnectionHost() = default;
    virtual const HttpServerSettings& Settings() const = 0;
    virtual const RequestHandler& Handler() const = 0;
    /// Runs the job on a worker thread; the event loop keeps running until it is done.
    virtual void RunOnWorker(std::function<void()> job) = 0;
    /// The connection has closed (on the event loop).
    virtual void Closed(const std::shared_ptr<ServerConnection>& connection) = 0;
    /// The server is stopping: answers close their connections.
    virtual bool Stopping() const = 0;
};

class ServerConnection : public std::enable_shared_from_this<ServerConnection> {
public:
    ServerConnection(boost::asio::ip::tcp::socket socket, ConnectionHost& host);

    /// Starts waiting for the first request (on the event loop).
    void Start();
    /// Closes the connection now unless a request of it is being served; that
    /// one closes once its answer is written (on the event loop).
    void CloseIfIdle();

private:
    enum class Phase { Idle, Header, Body, Working, Writing, Lingering, Closed };
    using ErrorCode = boost::system::error_code;

    void WaitForRequest();
    void BeginRequest();
    void ReadSome();
    void Parse();
    void Dispatch();
    /// On a worker: the backend's answer, written at once as far as the socket takes it.
    void Work(std::string method, std::string path, std::string authorization, std::string body, bool keepAlive);
    /// Back on the event loop: writes what is left, then the next request or the close.
    void Finish(std::string wire, std::size_t written, bool close, ErrorCode error);
    void Next(bool close);
    /// After a refusal: stops sending, and reads and drops what the client still
    /// sends for a moment, so the refusal is not lost to a reset.
    void Linger();
    void Drain();
    /// Answers a request that cannot be served (framing, deadline) and closes.
    void Refuse(int status, ErrorKind kind, const std::string& message);
    void Arm(std::chrono::milliseconds deadline);
    void OnDeadline();
    void Close();

    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer timer_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    ConnectionHost& host_;
    /// Read by the event loop while a worker hands the connection back.
    std::atomic<Phase> phase_{Phase::Idle};
    /// Tells a deadline that fired apart from one armed since.
    std::atomic<std::uint64_t> deadline_{0};
    /// Held by a worker that starts the wait for the next request itself
    /// (saving the event loop a wake-up per request), and by the loop's
    /// handlers of that wait, of the deadline and of a stop.
    std::mutex handoff_;
    bool continueSent_ = false;
    /// An answer the socket did not take at once.
    std::string pending_;
    /// The connection closes after a refusal.
    bool refused_ = false;
};

} // namespace server
