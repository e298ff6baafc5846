#pragma once
// The reply to one request a transport carried: the service's answer, the
// service's own failure, or no answer of the service's at all. The backend in
// this process replies at once; daylilyd's reply comes later, completed from
// the connection's worker thread, so a pending reply is safe to complete on
// one thread and read on another.
//
// Inside a coroutine, `co_await ReplyArrival{pending}` goes on at once when
// the reply is already in, and otherwise at the first frame that finds it in.

#include "engine/core/Resumption.hpp"
#include "engine/core/Scheduler.hpp"
#include "protocol/WireError.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace services {

struct Reply {
    /// The service's answer.
    std::optional<nlohmann::json> body;
    /// The service's own failure.
    std::optional<protocol::WireError> error;
    /// No answer of the service's (no connection, a timeout, an answer from
    /// something that is not daylilyd): the RequestFailedException code and why.
    int failureCode = 0;
    std::string failure;

    static Reply Answer(nlohmann::json body);
    static Reply Error(protocol::WireError error);
    static Reply Failed(int code, std::string why);
    bool IsUnauthorized() const { return error && error->kind == protocol::ErrorKind::Unauthorized; }
};

class PendingReply {
public:
    /// A reply already in.
    static std::shared_ptr<PendingReply> Ready(Reply reply);

    bool Done() const;
    /// Waits until the reply is in; true when it is.
    bool WaitFor(std::chrono::milliseconds timeout) const;
    /// The reply, once Done (it never changes after).
    const Reply& Get() const;
    /// The first completion counts; later ones are dropped.
    void Complete(Reply reply);

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool done_ = false;
    Reply reply_;
};

struct ReplyArrival {
    std::shared_ptr<PendingReply> pending;

    bool await_ready() const { return pending->Done(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        engine::Scheduler::Current().When(engine::MakeResumption(h), [reply = pending] { return reply->Done(); });
    }
    const Reply& await_resume() const { return pending->Get(); }
};

} // namespace services
