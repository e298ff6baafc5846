/*
 * Implements the key-value store by sending each call as an operation through one ServiceCaller;
 * it keeps no copy of saved or loaded values.
 */
#pragma once
// The cloud key-value store over any transport (see ServiceCaller).

#include "services/cloudsave/CloudSaveService.hpp"
#include "services/core/ServiceCaller.hpp"

namespace services {

class CloudSaveClient : public CloudSaveService {
public:
    explicit CloudSaveClient(ServiceCaller caller) : caller_(std::move(caller)) {}

    // C++ takes a default argument from the static type, so `requestId = {}` is repeated here for
    // calls made through this class.
    engine::Task<void> Save(std::map<std::string, std::string> data, RequestId requestId = {}) override;
    engine::Task<void> SavePublic(std::map<std::string, std::string> data, RequestId requestId = {}) override;
    engine::Task<std::map<std::string, std::string>> Load(std::set<std::string> keys) override;
    engine::Task<std::map<std::string, std::string>> LoadPublic(std::string playerId,
                                                                std::set<std::string> keys) override;
    engine::Task<void> Delete(std::string key, RequestId requestId = {}) override;

private:
    ServiceCaller caller_;
};

} // namespace services
