#pragma once
// Where the device keeps its sign-in (the backend's resume token) between
// launches, apart from the game's preferences. MemorySessionStore forgets it
// with the process; FileSessionStore keeps it in a file only the user can read.

#include <optional>
#include <string>

namespace services {

class SessionStore {
public:
    virtual ~SessionStore() = default;
    virtual std::optional<std::string> Load() = 0;
    virtual void Save(const std::string& resumeToken) = 0;
    virtual void Clear() = 0;
};

class MemorySessionStore : public SessionStore {
public:
    std::optional<std::string> Load() override { return token_; }
    void Save(const std::string& resumeToken) override { token_ = resumeToken; }
    void Clear() override { token_.reset(); }

private:
    std::optional<std::string> token_;
};

} // namespace services
