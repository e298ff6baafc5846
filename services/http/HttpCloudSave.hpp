/*
 * Declares the player's key-value storage on the server, with the definitions in the .cpp file.
 * Loads and writes go through the same transport and shared session, and no values are cached
 * between calls.
 */
#pragma once
// Cloud save through daylilyd.

#include "services/cloudsave/CloudSaveService.hpp"
#include "services/http/HttpSession.hpp"
#include "services/http/HttpTransport.hpp"

namespace services {

class HttpCloudSave : public CloudSaveService {
public:
    HttpCloudSave(HttpTransport transport, std::shared_ptr<HttpSession> session)
        : transport_(std::move(transport)), session_(std::move(session)) {}

    // Default arguments go by the static type: a call through the base class uses the default
    // declared there, so the two must agree.
    engine::Task<void> Save(std::map<std::string, std::string> data, RequestId requestId = {}) override;
    engine::Task<void> SavePublic(std::map<std::string, std::string> data, RequestId requestId = {}) override;
    engine::Task<std::map<std::string, std::string>> Load(std::set<std::string> keys) override;
    engine::Task<std::map<std::string, std::string>> LoadPublic(std::string playerId, std::set<std::string> keys) override;
    engine::Task<void> Delete(std::string key, RequestId requestId = {}) override;

private:
    HttpTransport transport_;
    std::shared_ptr<HttpSession> session_;
};

} // namespace services
