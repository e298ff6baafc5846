#include "services/http/HttpConnection.hpp"

#include <httplib.h>

#include <optional>
#include <stdexcept>

namespace services {

bool HttpCall::Done() const {
    std::lock_guard lock(mutex_);
    return done_;
}

bool HttpCall::WaitFor(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return done_; });
}

HttpReply HttpCall::Reply() const {
    std::lock_guard lock(mutex_);
    return reply_;
}

void HttpCall::Complete(HttpReply reply) {
    {
        std::lock_guard lock(mutex_);
        if (done_) return;
        reply_ = std::move(reply);
        done_ = true;
    }
    changed_.notify_all();
}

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
    worker_ = std::thread([this] { Work(); });
}

HttpConnection::~HttpConnection() {
    std::deque<Job> unsent;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        unsent.swap(jobs_);
    }
    wake_.notify_all();
    {
        // Cuts the request in flight short instead of waiting out its timeouts.
        std::lock_guard lock(mutex_);
        if (client_) client_->stop();
    }
    for (Job& job : unsent) job.call->Complete({false, 0, {}, "the connection was closed before the request was sent"});
    worker_.join();
}

std::shared_ptr<HttpCall> HttpConnection::Post(std::string path, std::string body, std::string token) {
    auto call = std::make_shared<HttpCall>();
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            call->Complete({false, 0, {}, "the connection is closed"});
            return call;
        }
        jobs_.push_back({std::move(path), std::move(body), std::move(token), call});
    }
    wake_.notify_one();
    return call;
}

void HttpConnection::Work() {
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
        if (result) {
            job.call->Complete({true, result->status, std::move(result->body), {}});
        } else {
            job.call->Complete({false, 0, {}, httplib::to_string(result.error())});
        }
    }
}

} // namespace services
