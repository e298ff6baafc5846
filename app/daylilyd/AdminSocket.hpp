#pragma once
// The operator's local way into a running daylilyd: a Unix socket in the data
// folder ("admin.sock"), reachable only by the user the server runs as (the
// folder is owner-only, and the peer's user id is checked on every
// connection). The database is held by the server alone (a second process
// cannot open it), so a backup is made by the server itself when asked here.
// Nothing of it is on the network.
//
// One request a line, one answer a line:
//   "backup /absolute/path\n"  ->  "ok BYTES\n" or "error MESSAGE\n"

#include "server/Backend.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace daylilyd {

class AdminSocket {
public:
    /// Listens at path (a stale socket of a server that died is replaced).
    /// Throws std::runtime_error when it cannot.
    AdminSocket(std::filesystem::path path, server::Backend& backend, std::function<void(const std::string&)> log);
    /// Stops listening and removes the socket file.
    ~AdminSocket();
    AdminSocket(const AdminSocket&) = delete;
    AdminSocket& operator=(const AdminSocket&) = delete;

    /// Asks the server listening at path to back its database up to file.
    /// Returns the answer line without its "ok "/"error " (ok tells which).
    /// Throws std::runtime_error when no server answers there.
    static std::string RequestBackup(const std::filesystem::path& path, const std::filesystem::path& file, bool& ok);

private:
    void Run();
    void Serve(int client);

    std::filesystem::path path_;
    server::Backend& backend_;
    std::function<void(const std::string&)> log_;
    int fd_ = -1;
    int wake_[2] = {-1, -1};
    std::thread thread_;
};

} // namespace daylilyd
