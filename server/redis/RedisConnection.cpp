/*
 * Talks to Redis through blocking hiredis calls and copies each answer into a RedisReply that owns
 * its data. Command and Pipeline do the sending, and Run builds on Command to load and call
 * scripts. Once a send or a read fails, broken_ stays set and later calls throw at once, because a
 * hiredis context cannot be used again after an error. An error that Redis itself reports leaves
 * the connection usable.
 */
#include "server/redis/RedisConnection.hpp"

#include "server/records/StorageError.hpp"

#include <hiredis/hiredis.h>

#include <sys/time.h>

#include <memory>
#include <string>

namespace server {
namespace {

// Splits the time into seconds and microseconds: 1500 ms becomes 1 s and 500000 µs.
timeval TimevalOf(std::chrono::milliseconds t) {
    return timeval{static_cast<time_t>(t.count() / 1000), static_cast<suseconds_t>((t.count() % 1000) * 1000)};
}

// Recurses into arrays, so the result stays valid once hiredis frees its reply. Reply types
// without a case here come out as Nil.
RedisReply Copy(const redisReply& r) {
    RedisReply out;
    switch (r.type) {
    case REDIS_REPLY_INTEGER:
        out.kind = RedisReply::Kind::Integer;
        out.integer = r.integer;
        break;
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
    case REDIS_REPLY_ERROR:
        out.kind = r.type == REDIS_REPLY_STRING   ? RedisReply::Kind::Text
                   : r.type == REDIS_REPLY_STATUS ? RedisReply::Kind::Status
                                                  : RedisReply::Kind::Error;
        out.text.assign(r.str, r.len);
        break;
    case REDIS_REPLY_ARRAY:
        out.kind = RedisReply::Kind::Array;
        out.elements.reserve(r.elements);
        for (std::size_t i = 0; i < r.elements; ++i) out.elements.push_back(Copy(*r.element[i]));
        break;
    default:
        out.kind = RedisReply::Kind::Nil;
    }
    return out;
}

bool IsNoScript(const RedisReply& r) {
    return r.kind == RedisReply::Kind::Error && r.text.rfind("NOSCRIPT", 0) == 0;
}

} // namespace

RedisConnection::RedisConnection(const RedisAddress& address, std::chrono::milliseconds timeout) {
    const timeval tv = TimevalOf(timeout);
    context_ = address.socketPath.empty() ? redisConnectWithTimeout(address.host.c_str(), address.port, tv)
                                          : redisConnectUnixWithTimeout(address.socketPath.c_str(), tv);
    if (!context_ || context_->err) {
        // The text is copied first because errstr lives inside the context freed next. The
        // destructor does not run when a constructor throws, so each failure path here frees the
        // context itself.
        const std::string why = context_ ? context_->errstr : "out of memory";
        if (context_) redisFree(context_);
        context_ = nullptr;
        throw StorageError("Cannot connect to Redis at " + address.ToString() + ": " + why);
    }
    if (redisSetTimeout(context_, tv) != REDIS_OK) {
        redisFree(context_);
        context_ = nullptr;
        throw StorageError("Cannot set the timeout of the connection to Redis at " + address.ToString());
    }
}

RedisConnection::~RedisConnection() {
    if (context_) redisFree(context_);
}

// An error reply is returned at its place in the list, not thrown, so the caller has to check each
// one.
std::vector<RedisReply> RedisConnection::Pipeline(const std::vector<std::vector<std::string_view>>& commands) {
    if (broken_) throw StorageError("The connection to Redis was lost.");
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::vector<std::string_view>& words : commands) {
        argv.clear();
        lengths.clear();
        for (std::string_view w : words) {
            argv.push_back(w.data());
            lengths.push_back(w.size());
        }
        // This only formats the command into the output buffer, so argv and lengths can be reused
        // for the next one. The first redisGetReply below sends what has gathered.
        if (redisAppendCommandArgv(context_, int(argv.size()), argv.data(), lengths.data()) != REDIS_OK) {
            broken_ = true;
            throw StorageError(std::string("The connection to Redis failed: ") + context_->errstr);
        }
    }
    std::vector<RedisReply> replies;
    replies.reserve(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        void* reply = nullptr;
        if (redisGetReply(context_, &reply) != REDIS_OK || !reply) {
            // Replies still due would be taken for the answers to later commands, so the
            // connection is given up.
            broken_ = true;
            throw StorageError(std::string("The connection to Redis failed: ") + context_->errstr);
        }
        std::unique_ptr<redisReply, void (*)(void*)> owned(static_cast<redisReply*>(reply), freeReplyObject);
        replies.push_back(Copy(*owned));
    }
    return replies;
}

RedisReply RedisConnection::Command(const std::vector<std::string_view>& words) {
    if (broken_) throw StorageError("The connection to Redis was lost.");
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    argv.reserve(words.size());
    lengths.reserve(words.size());
    for (std::string_view w : words) {
        argv.push_back(w.data());
        lengths.push_back(w.size());
    }
    auto* reply = static_cast<redisReply*>(redisCommandArgv(context_, int(argv.size()), argv.data(), lengths.data()));
    if (!reply) {
        broken_ = true;
        throw StorageError(std::string("The connection to Redis failed: ") + context_->errstr);
    }
    std::unique_ptr<redisReply, void (*)(void*)> owned(reply, freeReplyObject);
    return Copy(*reply);
}

// Tries the known digest first, and loads the script when there is none or when Redis answers
// NOSCRIPT. That answer means nothing ran, so the second attempt cannot apply the script twice. A
// lost connection is not retried, since the script may have run by then.
RedisReply RedisConnection::Run(const RedisScript& script, const std::vector<std::string_view>& keys,
                                const std::vector<std::string_view>& args) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string digest = script.Digest();
        if (digest.empty() || attempt > 0) {
            RedisReply loaded = Command({"SCRIPT", "LOAD", script.Source()});
            if (loaded.kind != RedisReply::Kind::Text) throw StorageError("Redis refused a script: " + loaded.text);
            digest = loaded.text;
            script.SetDigest(digest);
        }
        const std::string count = std::to_string(keys.size());
        // The words are views into digest and count, so both must outlive the Command call. The
        // count tells Redis where the keys end: two keys and one argument go out as EVALSHA digest
        // 2 k1 k2 a1.
        std::vector<std::string_view> words{"EVALSHA", digest, count};
        words.insert(words.end(), keys.begin(), keys.end());
        words.insert(words.end(), args.begin(), args.end());
        RedisReply reply = Command(words);
        if (IsNoScript(reply)) continue; // a Redis started since: load it again
        if (reply.kind == RedisReply::Kind::Error) throw StorageError("A Redis script failed: " + reply.text);
        return reply;
    }
    throw StorageError("Redis keeps losing a script.");
}

} // namespace server
