/*
 * Declares the key-value store whose calls run against the in-process backend.
 */
#pragma once
// The cloud key-value store through the in-process backend.

#include "services/cloudsave/CloudSaveService.hpp"
#include "services/inprocess/InProcessSession.hpp"
#include "services/inprocess/InProcessTransport.hpp"

namespace services {

class InProcessCloudSave : public CloudSaveService {
public:
    InProcessCloudSave(InProcessTransport transport, std::shared_ptr<InProcessSession> session);

    // A caller that repeats a write can pass the same request id again; the default leaves the
    // choice to RequestIdOrNew.
    engine::Task<void> Save(std::map<std::string, std::string> data, RequestId requestId = {}) override;
    engine::Task<void> SavePublic(std::map<std::string, std::string> data, RequestId requestId = {}) override;
    // Taking a set rules out asking for the same key twice.
    engine::Task<std::map<std::string, std::string>> Load(std::set<std::string> keys) override;
    engine::Task<std::map<std::string, std::string>> LoadPublic(std::string playerId,
                                                                std::set<std::string> keys) override;
    engine::Task<void> Delete(std::string key, RequestId requestId = {}) override;

private:
    InProcessTransport transport_;
    // Copied into each callback, which keeps the session alive until the callback is done.
    std::shared_ptr<InProcessSession> session_;
};

} // namespace services
