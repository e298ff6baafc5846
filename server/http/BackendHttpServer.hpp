#pragma once
// The backend over HTTP: every operation of BackendEndpoints at its path, JSON
// in and out, the session token as a bearer token. Failures answer with the
// status of their kind and a body naming the area, kind and economy reason, so
// a client raises exactly the error the backend raised. A request that never
// reaches the backend (body too large, not JSON, a missing or wrongly typed
// field, an unknown path) gets a clear error too. Every failed request is
// reported to the log callback in one line, never with a token or a body.
//
//   BackendHttpServer http(backend, {});
//   int port = http.Bind();     // port 0 picks a free one
//   http.Serve();               // until Stop(), from any thread or a signal watcher

#include "server/Backend.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace server {

struct HttpServerSettings {
    std::string host = "127.0.0.1";
    int port = 0;
    /// Worker threads: each serves one connection at a time.
    int threads = 8;
    /// Largest request body; a larger one is refused with 413 before it is read.
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    /// How long a connection may take to send a request, and stay idle between requests.
    int readTimeoutSeconds = 5;
    int keepAliveSeconds = 3;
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
    /// when the address cannot be bound.
    int Bind();
    /// Serves until Stop(); requests in flight finish before it returns.
    void Serve();
    /// Bind (if not yet) and Serve on a thread of its own; returns the port.
    int Start();
    /// Asks Serve to return; safe from any thread, and more than once.
    void Stop();
    int Port() const { return port_; }

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    int port_ = -1;
};

} // namespace server
