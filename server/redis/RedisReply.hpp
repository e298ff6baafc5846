#pragma once
// One reply of Redis, as its protocol has them: nothing (nil), a number, a
// string (bulk or status), an error, or an array of replies.

#include <cstdint>
#include <string>
#include <vector>

namespace server {

struct RedisReply {
    enum class Kind { Nil, Integer, Text, Status, Error, Array };

    Kind kind = Kind::Nil;
    std::int64_t integer = 0;
    /// The string of a Text, Status or Error reply.
    std::string text;
    std::vector<RedisReply> elements;

    bool IsNil() const { return kind == Kind::Nil; }
};

} // namespace server
