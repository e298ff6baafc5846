/*
 * Runs a queue of POST requests on one worker thread. Post adds a job under the mutex and wakes
 * the worker, which takes the oldest job, sends it without holding the mutex and hands the outcome
 * to the job's callback. The mutex guards the queue, the stopping flag and the pointer through
 * which the destructor reaches the worker's client.
 */
#include "services/http/HttpConnection.hpp"

#include <httplib.h>

#include <pthread.h>
#include <signal.h>

#include <optional>
#include <stdexcept>

namespace services {

std::optional<std::string> HttpConnection::CheckUrl(const std::string& url) {
    const bool http = url.rfind("http://", 0) == 0;
    const bool https = url.rfind("https://", 0) == 0;
    if (!http && !https) return "the server URL must start with http:// or https://";
    std::string rest = url.substr(http ? 7 : 8);
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.empty() || rest.find('/') != std::string::npos) return "the server URL must be http://HOST[:PORT]";
    return std::nullopt;
}

HttpConnection::HttpConnection(Settings settings) : settings_(std::move(settings)) {
    if (auto problem = CheckUrl(settings_.url)) throw std::invalid_argument(*problem + ", got '" + settings_.url + "'");
    if (settings_.url.back() == '/') settings_.url.pop_back();
    // Started last: a bad URL throws before there is a thread to join.
    worker_ = std::thread([this] { Work(); });
}

HttpConnection::~HttpConnection() {
    std::deque<Job> unsent;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Taken out under the lock, answered after it is released: a callback may call Post, which
        // locks the same mutex.
        unsent.swap(jobs_);
    }
    wake_.notify_all();
    {
        // Cuts the request in flight short instead of waiting out its timeouts.
        std::lock_guard lock(mutex_);
        if (client_) client_->stop();
    }
    for (Job& job : unsent) job.onReply({false, 0, {}, "the connection was closed before the request was sent"});
    worker_.join();
}

void HttpConnection::Post(std::string path, std::string body, std::string token, OnReply onReply) {
    {
        std::unique_lock lock(mutex_);
        if (stopping_) {
            lock.unlock();
            onReply({false, 0, {}, "the connection is closed"});
            return;
        }
        jobs_.push_back({std::move(path), std::move(body), std::move(token), std::move(onReply)});
    }
    wake_.notify_one();
}

void HttpConnection::Work() {
    // The HTTP library writes without MSG_NOSIGNAL: a write that races a
    // connection the server (or this connection's closing) has just shut
    // would raise SIGPIPE and end the game. Blocked on this thread only, the
    // write fails with EPIPE instead, which is a request without an answer.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    httplib::Client client(settings_.url);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_connection_timeout(settings_.connectTimeout);
    client.set_read_timeout(settings_.requestTimeout);
    client.set_write_timeout(settings_.requestTimeout);
    {
        std::lock_guard lock(mutex_);
        client_ = &client;
    }
    // Declared after the client, so destroyed before it: the pointer is cleared under the lock
    // while the client still exists, and the destructor cannot stop a dead one.
    struct Forget {
        HttpConnection& self;
        ~Forget() {
            std::lock_guard lock(self.mutex_);
            self.client_ = nullptr;
        }
    } forget{*this};
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_ || jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        httplib::Headers headers;
        if (!job.token.empty()) headers.emplace("Authorization", "Bearer " + job.token);
        httplib::Result result = client.Post(job.path.c_str(), headers, job.body, "application/json");
        // Any HTTP status counts as an answer, even 500; only a request that got no response takes
        // the other branch.
        if (result) {
            job.onReply({true, result->status, std::move(result->body), {}});
        } else {
            job.onReply({false, 0, {}, httplib::to_string(result.error())});
        }
    }
}

} // namespace services
