#pragma once
// One client connection of daylilyd's HTTP front, on one of the server's
// event loops, where everything of it runs. Between requests it holds only
// its socket and a deadline (no buffer, no thread); a request's bytes are read
// as they come and fed to the HTTP parser, which refuses a header or a body
// past its bound (a chunked body as soon as a chunk's size would pass it)
// before reading any further. A request that has fully arrived is served
// right there, on the thread that read it: the backend's call and the answer's
// write, at once, with no hand-off to another thread (a post waits for its
// batch's commit, which another loop's thread may lead). The connection then
// waits for the next request.
//
// Every phase has a deadline of its own: idle (between requests), header,
// body and write. A client too slow for the header or the body gets 408.

#include "server/http/BackendHttpServer.hpp"
#include "server/http/HttpResponse.hpp"
#include "server/http/RequestHandler.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <cstdint>
#include <memory>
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
    /// Closes the connection now unless an answer of it is being written;
    /// that one closes once it is out (on the event loop).
    void CloseIfIdle();
    /// The event loop the connection runs on.
    boost::asio::any_io_executor Executor() { return socket_.get_executor(); }

private:
    enum class Phase { Idle, Header, Body, Working, Writing, Lingering, Closed };
    using ErrorCode = boost::system::error_code;

    void WaitForRequest();
    void BeginRequest();
    void ReadSome();
    void Parse();
    void Dispatch();
    /// Writes what the socket did not take at once, then the next request or the close.
    void Finish(std::string wire, std::size_t written, bool close, ErrorCode error);
    void Next(bool close);
    /// After a refusal: stops sending, and reads and drops what the client still
    /// sends for a moment, so the refusal is not lost to a reset.
    void Linger();
    void Drain();
    /// Answers a request that cannot be served (framing, deadline) and closes.
    void Refuse(int status, ErrorKind kind, const std::string& message);
    /// The current phase's deadline, from now.
    void Arm(std::chrono::milliseconds deadline);
    /// No deadline (while the backend works).
    void Disarm();
    void SetTimer(std::chrono::steady_clock::time_point at);
    void OnDeadline();
    void Close();

    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer timer_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    ConnectionHost& host_;
    Phase phase_ = Phase::Idle;
    /// The current phase's deadline; none while the backend works. The timer
    /// is only moved when a deadline comes before it is set to fire (a timer
    /// that fires early sets itself again for the deadline): setting it costs
    /// a system call whenever it becomes its loop's first, and a request's
    /// phases would otherwise set it three or four times a request.
    std::optional<std::chrono::steady_clock::time_point> due_;
    /// When the timer fires, while it is set.
    std::optional<std::chrono::steady_clock::time_point> timerAt_;
    /// Tells the timer's wait apart from one set since.
    std::uint64_t timerSet_ = 0;
    bool continueSent_ = false;
    /// An answer the socket did not take at once.
    std::string pending_;
    /// The connection closes after a refusal.
    bool refused_ = false;
};

} // namespace server
