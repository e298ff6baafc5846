#pragma once
// One thread driving many keep-alive connections to a daylilyd, each with one
// request in flight at a time, the way redis-benchmark drives its clients:
// the client's own cost per request is a few microseconds and no thread
// sleeps on a reply of its own, so what the figures show is the server.

#include <netinet/in.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class RequestLoop {
public:
    /// The whole HTTP request (line, header and body) a connection sends next.
    using NextRequest = std::function<std::string(std::size_t connection)>;
    struct Result {
        std::vector<double> latenciesMicros; // of the answers with status 200
        long failures = 0;                   // other answers, and connections lost
        double seconds = 0;
    };

    /// Opens the connections, connection i to addresses[i % addresses.size()]
    /// (several servers of one game share the load); throws
    /// std::runtime_error when one cannot be opened.
    RequestLoop(std::vector<sockaddr_in> addresses, std::size_t connections);
    ~RequestLoop();
    RequestLoop(const RequestLoop&) = delete;
    RequestLoop& operator=(const RequestLoop&) = delete;

    /// Sends requests on every connection for `seconds`; answers still due
    /// at the end are waited for (up to a few seconds).
    Result Run(double seconds, const NextRequest& next);

private:
    struct Connection {
        int fd = -1;
        std::string out;
        std::size_t sent = 0;
        std::string in;
        std::chrono::steady_clock::time_point sentAt;
        bool waiting = false;
    };
    int Open(std::size_t connection);
    /// Sends what is left of the connection's request; false when the connection failed.
    bool Flush(Connection& c);
    /// Takes a whole answer off the front of c.in: -1 none yet, else its status.
    static int TakeAnswer(Connection& c);

    std::vector<sockaddr_in> addresses_;
    int epoll_ = -1;
    std::vector<Connection> connections_;
};
