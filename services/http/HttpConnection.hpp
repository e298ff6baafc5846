#pragma once
// The device's connection to daylilyd: requests go out one at a time, in the
// order they were made, on a worker thread over one keep-alive connection, so
// the game's main thread never waits on the network. A request answers by
// calling back on the worker thread.
//
// Going away fails the requests not yet sent and waits for the one in flight
// (bounded by the timeouts).

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Client;
}

namespace services {

/// What came back: a status and a body, or no answer at all.
struct HttpReply {
    /// False when no answer came (no connection, a timeout, a lost connection).
    bool answered = false;
    int status = 0;
    std::string body;
    /// Why nothing came back.
    std::string failure;
};

class HttpConnection {
public:
    struct Settings {
        /// "http://HOST:PORT" (or https).
        std::string url;
        std::chrono::milliseconds connectTimeout{3000};
        /// How long one read or write of a request may wait.
        std::chrono::milliseconds requestTimeout{10000};
    };

    /// Throws std::invalid_argument when the URL is not http:// or https:// with a host.
    explicit HttpConnection(Settings settings);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    const Settings& Config() const { return settings_; }

    using OnReply = std::function<void(HttpReply)>;
    /// POSTs a JSON body to path with the bearer token (none when empty);
    /// `onReply` gets what came back, on the worker thread (or on this one
    /// when the connection has closed).
    void Post(std::string path, std::string body, std::string token, OnReply onReply);

    /// Checks a URL as the constructor does; the reason when it is not usable.
    static std::optional<std::string> CheckUrl(const std::string& url);

private:
    struct Job {
        std::string path;
        std::string body;
        std::string token;
        OnReply onReply;
    };
    void Work();

    Settings settings_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    httplib::Client* client_ = nullptr;
    std::thread worker_;
};

} // namespace services
