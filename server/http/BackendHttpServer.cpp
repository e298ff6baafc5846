#include "server/http/BackendHttpServer.hpp"

#include "server/http/BackendEndpoints.hpp"
#include "server/http/JsonDepth.hpp"
#include "server/http/WireFormat.hpp"

#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace server {
namespace {

using Json = nlohmann::json;

constexpr std::size_t MaxJsonDepth = 64;
constexpr std::size_t MaxLoggedMessage = 300;

std::string BearerToken(const httplib::Request& req) {
    std::string header = req.get_header_value("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
    return header.substr(prefix.size());
}

/// One log line: no control characters (nothing a caller sends can forge a
/// line) and bounded in length.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, MaxLoggedMessage)) out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
    if (text.size() > MaxLoggedMessage) out += "...";
    return out;
}

BackendError RequestValidation(ServiceArea area, const std::string& message) {
    if (area == ServiceArea::Economy) return BackendError::Economy(EconomyReason::InvalidArgument, message);
    return BackendError(area, ErrorKind::Validation, message);
}

} // namespace

class BackendHttpServer::Impl {
public:
    Impl(Backend& backend, HttpServerSettings settings) : backend_(backend), settings_(std::move(settings)) {
        const int threads = settings_.threads < 1 ? 1 : settings_.threads;
        http_.new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
        http_.set_payload_max_length(settings_.maxBodyBytes);
        http_.set_read_timeout(settings_.readTimeoutSeconds, 0);
        http_.set_write_timeout(settings_.readTimeoutSeconds, 0);
        http_.set_keep_alive_timeout(settings_.keepAliveSeconds);
        http_.set_keep_alive_max_count(1'000'000);
        http_.set_tcp_nodelay(true);
        for (const BackendEndpoint& endpoint : BackendEndpoints::All()) {
            http_.Post(endpoint.path, [this, &endpoint](const httplib::Request& req, httplib::Response& res) {
                Handle(endpoint, req, res);
            });
        }
        // Answers that no endpoint wrote (unknown path, body too large, a
        // request that does not parse) get a JSON error too.
        http_.set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request& req,
                                                                            httplib::Response& res) {
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            ErrorKind kind = res.status == 404 ? ErrorKind::NotFound
                             : res.status >= 500 ? ErrorKind::Failure
                                                 : ErrorKind::Validation;
            std::string message = res.status == 404   ? "No such endpoint: " + req.method + " " + req.path
                                  : res.status == 413 ? fmt::format("The request body is larger than {0} bytes.",
                                                                    settings_.maxBodyBytes)
                                                      : fmt::format("The request could not be served (HTTP {0}).",
                                                                    res.status);
            res.set_content(WireFormat::RequestError(kind, message).dump(), "application/json");
            Log(req, res.status, ToString(kind), message);
            return httplib::Server::HandlerResponse::Handled;
        }));
        http_.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            res.status = 500;
            res.set_content(WireFormat::RequestError(ErrorKind::Failure, "Internal server error.").dump(),
                            "application/json");
            Log(req, 500, "Failure", "an unexpected failure escaped the handler");
        });
    }

    int Bind() {
        if (port_ >= 0) return port_;
        int port = settings_.port == 0 ? http_.bind_to_any_port(settings_.host)
                                       : (http_.bind_to_port(settings_.host, settings_.port) ? settings_.port : -1);
        if (port < 0) {
            throw std::runtime_error(fmt::format("cannot listen on {0}:{1}", settings_.host, settings_.port));
        }
        port_ = port;
        return port;
    }

    void Serve() {
        Bind();
        serving_ = true;
        if (!stopRequested_) http_.listen_after_bind();
        serving_ = false;
    }

    void Stop() {
        stopRequested_ = true;
        // The server may be between being asked to serve and listening: wait
        // for it to run, so the stop is never lost.
        while (serving_ && !http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        http_.stop();
    }

private:
    void Handle(const BackendEndpoint& endpoint, const httplib::Request& req, httplib::Response& res) {
        try {
            Json body = Json::object();
            if (!req.body.empty()) {
                if (!JsonDepth::AtMost(req.body, MaxJsonDepth)) {
                    throw RequestValidation(endpoint.area,
                                            fmt::format("The body is nested deeper than {0} levels.", MaxJsonDepth));
                }
                body = Json::parse(req.body, nullptr, false);
                if (body.is_discarded()) throw RequestValidation(endpoint.area, "The body is not valid JSON.");
            }
            if (!body.is_object()) throw RequestValidation(endpoint.area, "The body must be a JSON object.");
            Json result;
            try {
                result = endpoint.handler(backend_, BearerToken(req), body);
            } catch (const WireFormatError& e) {
                throw RequestValidation(endpoint.area, std::string("Bad request: ") + e.what() + ".");
            }
            res.status = 200;
            res.set_content(result.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
        } catch (const BackendError& e) {
            res.status = WireFormat::StatusOf(e.Kind());
            res.set_content(WireFormat::ToJson(e).dump(-1, ' ', false, Json::error_handler_t::replace),
                            "application/json");
            Log(req, res.status, fmt::format("{0} {1}", ToString(e.Area()), ToString(e.Kind())), e.what());
        } catch (const std::exception& e) {
            // Not the backend's own answer: tell the caller nothing of the inside.
            BackendError failure(endpoint.area, ErrorKind::Failure, "Internal server error.",
                                 endpoint.area == ServiceArea::Economy ? EconomyReason::Internal : EconomyReason::None);
            res.status = 500;
            res.set_content(WireFormat::ToJson(failure).dump(), "application/json");
            Log(req, 500, "Failure", e.what());
        }
    }

    void Log(const httplib::Request& req, int status, std::string_view kind, std::string_view message) const {
        if (!settings_.log) return;
        settings_.log(fmt::format("{0} {1} {2} {3}: {4}", Printable(req.method), Printable(req.path), status, kind,
                                  Printable(message)));
    }

    Backend& backend_;
    HttpServerSettings settings_;
    httplib::Server http_;
    int port_ = -1;
    std::atomic<bool> serving_{false};
    std::atomic<bool> stopRequested_{false};
};

BackendHttpServer::BackendHttpServer(Backend& backend, HttpServerSettings settings)
    : impl_(std::make_unique<Impl>(backend, std::move(settings))) {}

BackendHttpServer::~BackendHttpServer() {
    Stop();
    if (thread_.joinable()) thread_.join();
}

int BackendHttpServer::Bind() { return port_ = impl_->Bind(); }

void BackendHttpServer::Serve() { impl_->Serve(); }

int BackendHttpServer::Start() {
    Bind();
    if (!thread_.joinable()) thread_ = std::thread([this] { impl_->Serve(); });
    return port_;
}

void BackendHttpServer::Stop() { impl_->Stop(); }

} // namespace server
