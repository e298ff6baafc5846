/*
 * Serves backup requests on a Unix socket from one background thread, one connection at a time and
 * one request per connection. The constructor has the listening socket and the wake pipe ready
 * before it starts the thread; the destructor writes to the pipe, joins the thread and only then
 * closes the descriptors. RequestBackup is the asking side and shares the line helpers with Serve.
 * The backend and the log function are used from the thread, so both must outlive this object.
 */
#include "AdminSocket.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace daylilyd {
namespace {

constexpr std::size_t MaxRequest = 4096;

sockaddr_un AddressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its terminating zero: with Linux's 108-byte sun_path, 107 bytes fit
    // and 108 throw.
    if (path.native().size() >= sizeof address.sun_path) {
        throw std::runtime_error("the admin socket's path is too long for a Unix socket: " + path.string());
    }
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    return address;
}

bool Connects(const sockaddr_un& address) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

/// Reads one line (without its end), at most MaxRequest bytes, within the timeout.
bool ReadLine(int fd, std::string& line, int timeoutMs) {
    line.clear();
    char c = 0;
    while (line.size() < MaxRequest) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        // A read of 0 means the peer closed; a line cut off before its newline counts as no line.
        if (::read(fd, &c, 1) != 1) return false;
        if (c == '\n') return true;
        line.push_back(c);
    }
    // MaxRequest bytes came without a newline.
    return false;
}

void WriteAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a vanished peer
        // into an error return instead of SIGPIPE.
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += std::size_t(n);
    }
}

/// One line of text: no line ends from a message.
std::string OneLine(std::string text) {
    // A line end inside a message would end the answer early for ReadLine on the other side.
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

} // namespace

AdminSocket::AdminSocket(std::filesystem::path path, server::Backend& backend,
                         std::function<void(const std::string&)> log)
    : path_(std::move(path)), backend_(backend), log_(std::move(log)) {
    const sockaddr_un address = AddressOf(path_);
    // The caller holds the data folder's lock: a socket file left here is a
    // dead server's, unless something answers on it.
    if (std::filesystem::exists(std::filesystem::symlink_status(path_))) {
        if (Connects(address)) throw std::runtime_error("another server answers on " + path_.string());
        // bind fails on a path that already exists, so the dead socket file has to go first.
        std::filesystem::remove(path_);
    }
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 4) != 0 || ::pipe(wake_) != 0) {
        // Taken before close, which may overwrite errno.
        std::string why = std::strerror(errno);
        // The destructor does not run when a constructor throws, so the socket is closed by hand.
        if (fd_ >= 0) ::close(fd_);
        throw std::runtime_error("cannot listen on " + path_.string() + ": " + why);
    }
    thread_ = std::thread([this] { Run(); });
}

AdminSocket::~AdminSocket() {
    if (wake_[1] >= 0) {
        char c = 0;
        (void)!::write(wake_[1], &c, 1);
    }
    // A backup under way is finished first; closing the descriptors before the join would pull
    // them from under Run.
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
    ::close(wake_[0]);
    ::close(wake_[1]);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

void AdminSocket::Run() {
    for (;;) {
        pollfd p[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The wake pipe is looked at before the listening socket, so a stop wins over a waiting
        // client.
        if (p[1].revents != 0) return;
        int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Serve(client);
        ::close(client);
    }
}

void AdminSocket::Serve(int client) {
    ucred peer{};
    socklen_t size = sizeof peer;
    // The kernel supplies the peer's user id, so the client cannot simply claim one.
    if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid()) {
        WriteAll(client, "error only the server's own user may ask\n");
        return;
    }
    std::string line;
    // A client that sends nothing for 5000 ms is dropped without an answer, since others wait
    // while it is served.
    if (!ReadLine(client, line, 5000)) return;
    constexpr std::string_view backup = "backup ";
    // rfind from position 0 tests for the prefix. A relative path is refused, as it would resolve
    // against the server's working directory and not the asker's.
    if (line.rfind(backup, 0) != 0 || !std::filesystem::path(line.substr(backup.size())).is_absolute()) {
        WriteAll(client, "error the request is \"backup /absolute/path\"\n");
        return;
    }
    const std::filesystem::path file = line.substr(backup.size());
    // An exception leaving the thread would end the whole process, so a failed backup becomes an
    // error answer.
    try {
        const std::uintmax_t bytes = backend_.BackupTo(file);
        log_("backed up the database to " + OneLine(file.string()) + " (" + std::to_string(bytes) + " bytes)");
        WriteAll(client, "ok " + std::to_string(bytes) + "\n");
    } catch (const std::exception& e) {
        log_("a backup to " + OneLine(file.string()) + " failed: " + OneLine(e.what()));
        WriteAll(client, "error " + OneLine(e.what()) + "\n");
    }
}

std::string AdminSocket::RequestBackup(const std::filesystem::path& path, const std::filesystem::path& file, bool& ok) {
    const sockaddr_un address = AddressOf(path);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("no server answers on " + path.string());
    }
    WriteAll(fd, "backup " + OneLine(file.string()) + "\n");
    std::string answer;
    // A large database takes a while to copy.
    const bool answered = ReadLine(fd, answer, 3'600'000);
    ::close(fd);
    if (!answered) throw std::runtime_error("the server at " + path.string() + " gave no answer");
    // "ok 8192" sets ok and returns "8192"; "error disk full" clears it and returns "disk full".
    ok = answer.rfind("ok ", 0) == 0;
    const std::size_t space = answer.find(' ');
    return space == std::string::npos ? answer : answer.substr(space + 1);
}

} // namespace daylilyd
