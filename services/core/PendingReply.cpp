/*
 * Builds the three forms of a reply and hands one from the thread that completes it to those that
 * poll or wait. The mutex guards the flag and the reply together, so a reader that sees the flag
 * set also sees the whole reply.
 */
#include "services/core/PendingReply.hpp"

namespace services {

Reply Reply::Answer(nlohmann::json body) {
    Reply r;
    r.body = std::move(body);
    return r;
}

Reply Reply::Error(protocol::WireError error) {
    Reply r;
    r.error = std::move(error);
    return r;
}

Reply Reply::Failed(int code, std::string why) {
    Reply r;
    r.failureCode = code;
    r.failure = std::move(why);
    return r;
}

std::shared_ptr<PendingReply> PendingReply::Ready(Reply reply) {
    auto pending = std::make_shared<PendingReply>();
    pending->Complete(std::move(reply));
    return pending;
}

bool PendingReply::Done() const {
    std::lock_guard lock(mutex_);
    return done_;
}

bool PendingReply::WaitFor(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The predicate covers a reply that came before the wait and wake-ups without one.
    return changed_.wait_for(lock, timeout, [this] { return done_; });
}

const Reply& PendingReply::Get() const {
    std::lock_guard lock(mutex_);
    // The reference outlives the lock, so call this only once Done is true: from then on Complete
    // no longer writes to the reply.
    return reply_;
}

void PendingReply::Complete(Reply reply) {
    {
        std::lock_guard lock(mutex_);
        if (done_) return;
        reply_ = std::move(reply);
        done_ = true;
    }
    changed_.notify_all();
}

} // namespace services
