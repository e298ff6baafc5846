#pragma once
// The position of one value in the file being loaded: the session it belongs
// to and its JSON path. Field codecs report faults through it, so every error
// names the file and the path. Cheap to copy; children extend the path.

#include "engine/content/LoadSession.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class FieldReader {
public:
    FieldReader(LoadSession& session, std::string path) : session_(&session), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    LoadSession& Session() const { return *session_; }

    /// The value under `name` of the record at this position ("a.b").
    FieldReader Field(std::string_view name) const {
        return FieldReader(*session_, path_.empty() ? std::string(name) : path_ + "." + std::string(name));
    }
    /// The element at `index` of the array at this position ("a[3]").
    FieldReader Index(std::size_t index) const {
        return FieldReader(*session_, path_ + "[" + std::to_string(index) + "]");
    }

    /// Reports a fault at this position.
    void Error(const std::string& message) const { session_->Report(path_, message); }
    void Defer(std::function<void()> step) const { session_->Defer(std::move(step)); }
    bool ValidateOnly() const { return session_->ValidateOnly(); }

private:
    LoadSession* session_;
    std::string path_;
};

} // namespace engine
