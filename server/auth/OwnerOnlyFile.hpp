#pragma once
// Small JSON files of keys that only their owner may read: the server's
// secrets and the identity providers' keys. Reading checks that nobody else
// can read or write the file; creating makes it owner-only from the first
// byte and never over a file that exists. Every fault is a std::runtime_error
// that names the file and never a key.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace server {

class OwnerOnlyFile {
public:
    /// The file's JSON object. `what` names the kind of file in messages ("secrets file").
    static nlohmann::json Read(const std::filesystem::path& file, const std::string& what);
    /// Writes the object to a new owner-only file; false when the file exists already.
    static bool Create(const std::filesystem::path& file, const nlohmann::json& content, const std::string& what);
    /// A key of the object: a non-empty string other than the built-in development key.
    static std::string Key(const nlohmann::json& object, const char* name, const std::string& builtIn,
                           const std::filesystem::path& file, const std::string& what);
    [[noreturn]] static void Fail(const std::filesystem::path& file, const std::string& what, const std::string& why);
};

} // namespace server
