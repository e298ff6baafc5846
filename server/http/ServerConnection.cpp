/*
 * Drives one client socket through its phases with asynchronous waits and a single timer. Bytes go
 * from ReadSome to Parse until the parser has a whole request, Dispatch gets the answer, and
 * Finish writes it and hands over to Next, which waits again, starts a pipelined request or
 * closes. Framing faults and missed deadlines go to Refuse, whose answer ends in Linger instead.
 * The phase is the shared state: completion handlers check it first, because the connection may
 * have moved on while they were pending. The members are not locked, so calls must come from the
 * connection's event loop.
 */
#include "server/http/ServerConnection.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>

#include <fmt/format.h>

namespace server {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;

/// How much one read asks of the socket.
constexpr std::size_t ReadSize = 8192;
/// A buffer that grew past this for one large request is given back before the next.
constexpr std::size_t KeepBufferBytes = 64 * 1024;
/// How long a refused client's remaining bytes are read and dropped.
constexpr std::chrono::milliseconds LingerTime{500};

/// Writes what the socket takes without waiting; returns how much that was.
std::size_t WriteNow(asio::ip::tcp::socket& socket, const std::string& wire, boost::system::error_code& error) {
    std::size_t written = 0;
    while (written < wire.size()) {
        std::size_t n = socket.write_some(asio::buffer(wire.data() + written, wire.size() - written), error);
        if (error) break;
        written += n;
    }
    // A full socket is no failure: the error is cleared and the short count tells the caller how
    // much is left to write.
    if (error == asio::error::would_block || error == asio::error::try_again) error = {};
    return written;
}

} // namespace

ServerConnection::ServerConnection(asio::ip::tcp::socket socket, ConnectionHost& host)
    : socket_(std::move(socket)), timer_(socket_.get_executor()), host_(host) {}

// The connection must already be owned by a shared_ptr, since the waits keep it alive through
// shared_from_this.
void ServerConnection::Start() {
    if (phase_ == Phase::Closed) return; // a stop came first
    ErrorCode ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    // An answer is written from the handler that served its request, which
    // must never block: what the socket does not take at once is written
    // asynchronously.
    socket_.non_blocking(true, ignored);
    WaitForRequest();
}

void ServerConnection::CloseIfIdle() {
    // A request that has partly arrived is dropped without an answer. An answer being written goes
    // on, and Next then closes if the host is stopping.
    if (phase_ != Phase::Writing) Close();
}

void ServerConnection::WaitForRequest() {
    phase_ = Phase::Idle;
    if (buffer_.size() == 0 && buffer_.capacity() > 0) buffer_.shrink_to_fit(); // an idle connection holds no buffer
    Arm(host_.Settings().idleTimeout);
    // Waits for the socket to be readable without reading, so no buffer is needed until bytes are
    // there.
    socket_.async_wait(asio::socket_base::wait_read, [self = shared_from_this()](ErrorCode error) {
        if (self->phase_ != Phase::Idle) return;
        if (error) {
            self->Close();
            return;
        }
        self->BeginRequest();
    });
}

void ServerConnection::BeginRequest() {
    const HttpServerSettings& s = host_.Settings();
    // A parser serves one message, so each request gets a new one and its limits are set again.
    parser_.emplace();
    // The parser takes a 32-bit limit; clamping keeps a larger setting from wrapping to a small
    // one.
    parser_->header_limit(std::uint32_t(std::min<std::size_t>(s.maxHeaderBytes, UINT32_MAX)));
    parser_->body_limit(std::uint64_t(s.maxBodyBytes));
    parser_->eager(true);
    continueSent_ = false;
    phase_ = Phase::Header;
    // For a pipelined request this time starts when its turn comes, not when its bytes arrived.
    Arm(s.headerTimeout);
    if (buffer_.size() > 0) {
        Parse(); // the next request arrived with the last one
    } else {
        ReadSome();
    }
}

void ServerConnection::ReadSome() {
    socket_.async_read_some(buffer_.prepare(ReadSize), [self = shared_from_this()](ErrorCode error, std::size_t n) {
        // A deadline or a close may have ended the request meanwhile, and parser_ is then empty.
        if (self->phase_ != Phase::Header && self->phase_ != Phase::Body) return;
        if (error) {
            self->Close(); // the client went away (or the read failed): nobody to answer
            return;
        }
        self->buffer_.commit(n);
        self->Parse();
    });
}

void ServerConnection::Parse() {
    while (buffer_.size() > 0 && !parser_->is_done()) {
        ErrorCode error;
        std::size_t used = parser_->put(buffer_.data(), error);
        // Bytes after the end of this message stay in the buffer and become the start of the next
        // request.
        buffer_.consume(used);
        // The unconsumed part stays in the buffer, and the next read adds to it.
        if (error == http::error::need_more) break;
        if (error == http::error::body_limit) {
            Refuse(413, ErrorKind::Validation,
                   fmt::format("The request body is larger than {0} bytes.", host_.Settings().maxBodyBytes));
            return;
        }
        if (error == http::error::header_limit) {
            Refuse(431, ErrorKind::Validation,
                   fmt::format("The request header is larger than {0} bytes.", host_.Settings().maxHeaderBytes));
            return;
        }
        if (error) {
            Refuse(400, ErrorKind::Validation, "The request is not valid HTTP/1.1 (" + error.message() + ").");
            return;
        }
        // Without progress the loop would spin on the same bytes, so it leaves to read more.
        if (used == 0) break;
    }
    // Runs once per request, because the phase changes here. A request that arrived whole passes
    // through too, and Dispatch then takes the deadline off again.
    if (phase_ == Phase::Header && parser_->is_header_done()) {
        phase_ = Phase::Body;
        Arm(host_.Settings().bodyTimeout);
        const auto& header = parser_->get();
        auto expect = header.find(http::field::expect);
        // The client is told to go on only while part of the body is still to come.
        if (!parser_->is_done() && expect != header.end() && boost::beast::iequals(expect->value(), "100-continue")) {
            static const std::string go = "HTTP/1.1 100 Continue\r\n\r\n";
            ErrorCode ignored;
            WriteNow(socket_, go, ignored); // a client that will not take 23 bytes fails on the body's deadline
            continueSent_ = true;
        }
    }
    if (parser_->is_done()) {
        Dispatch();
    } else {
        ReadSome();
    }
}

void ServerConnection::Dispatch() {
    phase_ = Phase::Working;
    // The backend call below blocks this handler for as long as it takes, and that time must not
    // count against the client.
    Disarm();
    const auto& request = parser_->get();
    const std::string_view target = request.target();
    // The query is cut off, so /a?b=1 is looked up as /a; with no question mark find returns npos
    // and the whole target is kept.
    HttpResponse response = host_.Handler().Handle(request.method_string(), target.substr(0, target.find('?')),
                                                   request[http::field::authorization], request.body());
    response.close = response.close || !parser_->keep_alive() || host_.Stopping();
    // The target and the header views point into the parser, so it goes only after the call and
    // the keep-alive check.
    parser_.reset();
    std::string wire = response.Wire();
    ErrorCode error;
    const std::size_t written = WriteNow(socket_, wire, error);
    Finish(std::move(wire), written, response.close, error);
}

void ServerConnection::Finish(std::string wire, std::size_t written, bool close, ErrorCode error) {
    if (phase_ == Phase::Closed) return;
    if (error) {
        Close();
        return;
    }
    if (written == wire.size()) {
        Next(close);
        return;
    }
    phase_ = Phase::Writing;
    // The asynchronous write refers to these bytes, so they must live in a member until it
    // completes. If 3000 of 5000 bytes were taken at once, it sends the 2000 from offset 3000.
    pending_ = std::move(wire);
    Arm(host_.Settings().writeTimeout);
    asio::async_write(socket_, asio::buffer(pending_.data() + written, pending_.size() - written),
                      [self = shared_from_this(), close](ErrorCode error, std::size_t) {
                          if (self->phase_ != Phase::Writing) return;
                          self->pending_ = std::string();
                          if (error) {
                              self->Close();
                              return;
                          }
                          self->Next(close);
                      });
}

void ServerConnection::Next(bool close) {
    // Checked before close, because a refusal also asks for closing and would otherwise skip the
    // lingering.
    if (refused_) {
        Linger();
        return;
    }
    if (close || host_.Stopping()) {
        Close();
        return;
    }
    if (buffer_.capacity() > KeepBufferBytes) {
        boost::beast::flat_buffer fresh;
        // Pipelined bytes already received are carried over; losing them would cut the next
        // request.
        fresh.commit(asio::buffer_copy(fresh.prepare(buffer_.size()), buffer_.data()));
        buffer_ = std::move(fresh);
    }
    if (buffer_.size() > 0) {
        // The next request came with this one: served as the loop's next
        // handler, so a client's pipelined requests never nest.
        phase_ = Phase::Idle;
        asio::post(socket_.get_executor(), [self = shared_from_this()] {
            if (self->phase_ == Phase::Idle) self->BeginRequest();
        });
    } else {
        WaitForRequest();
    }
}

void ServerConnection::Linger() {
    phase_ = Phase::Lingering;
    ErrorCode ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    // Set once and not renewed by Drain, so a client that keeps sending cannot hold the connection
    // longer.
    Arm(LingerTime);
    Drain();
}

void ServerConnection::Drain() {
    // Emptied before each read, so dropped bytes do not pile up.
    buffer_.clear();
    socket_.async_read_some(buffer_.prepare(ReadSize), [self = shared_from_this()](ErrorCode error, std::size_t) {
        if (self->phase_ != Phase::Lingering) return;
        if (error) {
            self->Close(); // the client has closed too
            return;
        }
        self->Drain();
    });
}

void ServerConnection::Refuse(int status, ErrorKind kind, const std::string& message) {
    std::string method = "-";
    std::string path = "-";
    // Until the header is complete the method and target are not dependable, so the log shows
    // dashes.
    if (parser_ && parser_->is_header_done()) {
        method = std::string(parser_->get().method_string());
        std::string_view target = parser_->get().target();
        path = std::string(target.substr(0, target.find('?')));
    }
    HttpResponse response = host_.Handler().Refuse(status, kind, message, method, path);
    // Set before Finish, which may call Next directly when the socket takes the whole answer.
    refused_ = true;
    parser_.reset();
    buffer_.clear();
    Disarm();
    std::string wire = response.Wire();
    ErrorCode error;
    std::size_t written = WriteNow(socket_, wire, error);
    // Nothing more is read: what the client still sends was not asked for.
    Finish(std::move(wire), written, true, error);
}

void ServerConnection::Arm(std::chrono::milliseconds deadline) {
    due_ = std::chrono::steady_clock::now() + deadline;
    // Say the timer is set for second 60 and a header deadline falls at 15: it is moved to 15. A
    // body deadline at 36 then leaves it alone; it fires at 15, finds itself early and is set for
    // 36.
    if (!timerAt_ || *timerAt_ > *due_) SetTimer(*due_);
}

// The timer keeps running; if it fires with no deadline set, it does nothing.
void ServerConnection::Disarm() { due_.reset(); }

void ServerConnection::SetTimer(std::chrono::steady_clock::time_point at) {
    // Moving the timer cancels the old wait, but a completion already queued still arrives without
    // an error. Its older number gives it away.
    const std::uint64_t set = ++timerSet_;
    timerAt_ = at;
    timer_.expires_at(at);
    timer_.async_wait([self = shared_from_this(), set](ErrorCode error) {
        if (error || set != self->timerSet_) return;
        self->timerAt_.reset();
        if (!self->due_ || self->phase_ == Phase::Closed) return;
        if (std::chrono::steady_clock::now() < *self->due_) {
            self->SetTimer(*self->due_); // set for an earlier deadline than this phase's
            return;
        }
        // Cleared first, because OnDeadline may arm a new deadline for the refusal or the
        // lingering.
        self->due_.reset();
        self->OnDeadline();
    });
}

void ServerConnection::OnDeadline() {
    const HttpServerSettings& s = host_.Settings();
    switch (phase_) {
    case Phase::Header:
        Refuse(408, ErrorKind::Validation,
               fmt::format("The request header did not arrive within {0} ms.", s.headerTimeout.count()));
        return;
    case Phase::Body:
        Refuse(408, ErrorKind::Validation,
               fmt::format("The request body did not arrive within {0} ms.", s.bodyTimeout.count()));
        return;
    // Here there is no request to answer, or an answer is already under way, so the connection
    // just closes.
    case Phase::Idle:
    case Phase::Writing:
    case Phase::Lingering: Close(); return;
    case Phase::Working:
    case Phase::Closed: return;
    }
}

void ServerConnection::Close() {
    // Several paths may end here; the phase makes the later calls do nothing, so the host is told
    // once.
    if (phase_ == Phase::Closed) return;
    phase_ = Phase::Closed;
    due_.reset();
    timerAt_.reset();
    // Makes a timer completion that is already queued count as outdated.
    ++timerSet_;
    ErrorCode ignored;
    timer_.cancel();
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    parser_.reset();
    // Comes last, with a shared pointer that keeps the object alive through the call even if the
    // host drops its own.
    host_.Closed(shared_from_this());
}

} // namespace server
