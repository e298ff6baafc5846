#pragma once
// The one error type of the JSON helpers: malformed text, a wrong field type, a
// number out of range. It names where in the document the fault is, as a path
// such as "positions[3].x", so a bad record from another player can be logged
// meaningfully.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class JsonError : public std::runtime_error {
public:
    JsonError(std::string path, std::string reason)
        : std::runtime_error(Compose(path, reason)), path_(std::move(path)), reason_(std::move(reason)) {}
    explicit JsonError(std::string reason) : JsonError(std::string(), std::move(reason)) {}

    /// Where the fault is ("" for the whole document), e.g. "positions[3].x".
    const std::string& Path() const { return path_; }
    /// What is wrong, e.g. "expected a number, got string".
    const std::string& Reason() const { return reason_; }

    /// The same error seen from the object that holds this value under `field`.
    JsonError InField(std::string_view field) const {
        std::string p(field);
        if (!path_.empty()) p += (path_.front() == '[' ? "" : ".") + path_;
        return JsonError(std::move(p), reason_);
    }
    /// The same error seen from the array that holds this value at `index`.
    JsonError AtIndex(std::size_t index) const {
        std::string p = "[" + std::to_string(index) + "]";
        if (!path_.empty()) p += (path_.front() == '[' ? "" : ".") + path_;
        return JsonError(std::move(p), reason_);
    }

private:
    static std::string Compose(const std::string& path, const std::string& reason) {
        return path.empty() ? reason : path + ": " + reason;
    }

    std::string path_;
    std::string reason_;
};

} // namespace engine
