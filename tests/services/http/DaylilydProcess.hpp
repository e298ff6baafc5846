#pragma once
// A daylilyd program run by a test: started on a free loopback port in a
// folder of the test's, its address read from the line it prints, stopped by
// a signal (a kill when the test ends without stopping it). Every wait is bounded.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace servicestest {

class DaylilydProcess {
public:
    /// Starts `daylilyd --listen 127.0.0.1:0 ARGS...`, its error output to errFile,
    /// with the environment variables of `env` ("NAME=VALUE") set besides the test's.
    DaylilydProcess(const std::vector<std::string>& args, std::filesystem::path errFile,
                    const std::vector<std::string>& env = {})
        : errFile_(std::move(errFile)) {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
        std::vector<std::string> argv = {DAYLILYD_PROGRAM, "--listen", "127.0.0.1:0"};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            int err = ::open(errFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (err >= 0) ::dup2(err, 2);
            ::close(out[0]);
            for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> raw;
            for (std::string& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
        url_ = ReadAddress();
    }
    ~DaylilydProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    DaylilydProcess(const DaylilydProcess&) = delete;
    DaylilydProcess& operator=(const DaylilydProcess&) = delete;

    /// "http://127.0.0.1:PORT"; empty when the program ended without listening.
    const std::string& Url() const { return url_; }
    /// The lines it printed before that address.
    const std::vector<std::string>& StartLines() const { return startLines_; }

    /// Sends the signal and waits (at most timeout) for the program to end:
    /// its exit status, 128 + the signal that ended it, or -1 if it is still running.
    int Stop(int signal, std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
        if (pid_ <= 0) return exitStatus_;
        ::kill(pid_, signal);
        return WaitForExit(timeout);
    }
    /// Waits for the program to end by itself.
    int WaitForExit(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (pid_ > 0) {
            int status = 0;
            pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                pid_ = -1;
                exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() > until) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return exitStatus_;
    }

    std::string ErrorOutput() const {
        std::ifstream in(errFile_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string ReadAddress() {
        const std::string prefix = "daylilyd: listening on ";
        std::string line;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c = 0;
            if (::read(out_, &c, 1) != 1) break; // ended without listening
            if (c == '\n') {
                if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
                startLines_.push_back(line);
                line.clear();
            } else {
                line.push_back(c);
            }
        }
        return {};
    }

    std::filesystem::path errFile_;
    pid_t pid_ = -1;
    int out_ = -1;
    int exitStatus_ = -1;
    std::string url_;
    std::vector<std::string> startLines_;
};

} // namespace servicestest
