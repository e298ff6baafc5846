#pragma once
// One connection to Redis, for one thread at a time: commands as lists of
// words (each sent as it is, so no value is ever parsed as part of a command)
// and scripts. Every reply is waited for at most the timeout. A connection
// that lost its server stays broken; the caller opens another.

#include "server/redis/RedisAddress.hpp"
#include "server/redis/RedisReply.hpp"
#include "server/redis/RedisScript.hpp"

#include <chrono>
#include <string_view>
#include <vector>

struct redisContext;

namespace server {

class RedisConnection {
public:
    /// Connects; throws StorageError when it cannot.
    RedisConnection(const RedisAddress& address, std::chrono::milliseconds timeout);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    /// Sends one command and reads its reply; an error reply comes back as a
    /// reply of kind Error. Throws StorageError when the connection fails.
    RedisReply Command(const std::vector<std::string_view>& words);
    /// Runs a script with its keys and arguments, loading it when Redis lacks
    /// it. Throws StorageError for an error reply or a failed connection.
    RedisReply Run(const RedisScript& script, const std::vector<std::string_view>& keys,
                   const std::vector<std::string_view>& args);
    /// Sends the commands at once and reads their replies, in order (one
    /// round trip; a MULTI ... EXEC among them runs as one).
    std::vector<RedisReply> Pipeline(const std::vector<std::vector<std::string_view>>& commands);
    bool Broken() const { return broken_; }

private:
    redisContext* context_ = nullptr;
    bool broken_ = false;
};

} // namespace server
