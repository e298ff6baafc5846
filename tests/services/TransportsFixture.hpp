#pragma once
// The services through either transport over one backend: the in-process
// transport, or the HTTP transport to that backend served on a free loopback
// port in this process. Tests that take the transport as their parameter hold
// both transports to one contract.

#include "ServicesFixture.hpp"

#include "server/http/BackendHttpServer.hpp"
#include "services/http/HttpServiceSuite.hpp"

#include <gtest/gtest.h>

#include <string>

namespace servicestest {

enum class TransportKind { InProcess, Http };

inline std::string TransportName(const ::testing::TestParamInfo<TransportKind>& info) {
    return info.param == TransportKind::InProcess ? "InProcess" : "Http";
}

class TransportsFixture : public ServicesFixture, public ::testing::WithParamInterface<TransportKind> {
protected:
    ~TransportsFixture() override {
        devices_.clear(); // before the server they talk to
        http_.reset();
    }

    /// The server's address (starts it on first use).
    std::string Url() {
        if (!http_) {
            http_ = std::make_unique<server::BackendHttpServer>(Backend(), httpSettings);
            http_->Start();
        }
        return "http://127.0.0.1:" + std::to_string(http_->Port());
    }
    server::BackendHttpServer& Http() {
        Url();
        return *http_;
    }
    /// Stops the server and waits until its last connection has closed.
    void StopServer() { http_.reset(); }

    server::HttpServerSettings httpSettings;

    /// A new device (its own session) on the backend, through this test's transport.
    services::ClientServiceSuite& NewDevice() {
        if (GetParam() == TransportKind::InProcess) {
            devices_.push_back(OtherDevice());
        } else {
            devices_.push_back(HttpDevice(Url()));
        }
        return *devices_.back();
    }
    static std::unique_ptr<services::HttpServiceSuite> HttpDevice(const std::string& url,
                                                                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        services::HttpServiceSuite::ConnectOptions o;
        o.url = url;
        o.connectTimeout = timeout;
        o.requestTimeout = timeout;
        o.waitForReplies = true;
        return services::HttpServiceSuite::Connect(o);
    }
    services::ClientServiceSuite& SignedInDevice() {
        services::ClientServiceSuite& device = NewDevice();
        Await(device.Initialize());
        Await(device.Authentication().SignInAnonymously());
        return device;
    }

private:
    std::unique_ptr<server::BackendHttpServer> http_;
    std::vector<std::unique_ptr<services::ClientServiceSuite>> devices_;
};

} // namespace servicestest
