#pragma once
// The backend over HTTP: every operation of BackendEndpoints at its path, JSON
// in and out, the session token as a bearer token (RequestHandler says what
// each request gets back).
//
// Connections are served by event loops, one thread each (as many as the
// settings' threads): an idle or slow connection costs a socket and a small
// buffer, never a thread. Each connection has deadlines (for the wait between
// requests, for a request's header, for its body and for taking an answer),
// every request body has a bound that holds for chunked bodies too and is
// checked before anything past it is read, and past a cap on connections a
// new one is answered 503 and closed. A connection stays on the loop it was
// given when it came, and a request that has fully arrived is served on that
// loop's thread, the backend's call and the answer's one write: no request is
// handed from thread to thread, and a thread waits only where the backend
// does (for a post's batch to commit, say), holding back the other requests
// of its loop meanwhile.
//
//   BackendHttpServer http(backend, {});
//   int port = http.Bind();     // port 0 picks a free one
//   http.Serve();               // until Stop(), from any thread or a signal watcher

#include "server/Backend.hpp"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace server {

struct HttpServerSettings {
    std::string host = "127.0.0.1";
    int port = 0;
    /// Threads doing the backend's work, each the event loop of its share of the connections.
    int threads = 8;
    /// Connections open at once; one more is answered 503 and closed.
    std::size_t maxConnections = 16384;
    /// Largest request body, chunked or not; a larger one is refused with 413
    /// before it is read (and before its token is looked at).
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    /// Largest request line and header fields together (431 past it).
    std::size_t maxHeaderBytes = 16 * 1024;
    /// How long a connection may wait between requests before it is closed.
    std::chrono::milliseconds idleTimeout{std::chrono::seconds(60)};
    /// From a request's first byte to the end of its header (408 past it).
    std::chrono::milliseconds headerTimeout{std::chrono::seconds(10)};
    /// From the end of the header to the end of the body (408 past it).
    std::chrono::milliseconds bodyTimeout{std::chrono::seconds(30)};
    /// How long a client may take to receive an answer.
    std::chrono::milliseconds writeTimeout{std::chrono::seconds(10)};
    /// One line per failed request; nothing when empty.
    std::function<void(const std::string&)> log;
};

class BackendHttpServer {
public:
    BackendHttpServer(Backend& backend, HttpServerSettings settings);
    /// Stops serving and waits for the requests in flight.
    ~BackendHttpServer();
    BackendHttpServer(const BackendHttpServer&) = delete;
    BackendHttpServer& operator=(const BackendHttpServer&) = delete;

    /// Binds the listening socket and returns its port; throws std::runtime_error
    /// naming the address and the reason when it cannot be bound (a port in
    /// use by another server is never shared).
    int Bind();
    /// Serves until Stop(); requests in flight finish and their answers are
    /// written before it returns.
    void Serve();
    /// Bind (if not yet) and Serve on a thread of its own; returns the port.
    int Start();
    /// Asks Serve to return; safe from any thread, and more than once.
    void Stop();
    int Port() const { return port_; }
    /// Connections open now (for tests and the load tool's figures).
    std::size_t Connections() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    int port_ = -1;
};

} // namespace server
