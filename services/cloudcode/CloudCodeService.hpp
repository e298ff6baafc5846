#pragma once
// Server functions called by name with a JSON object of arguments.
// "ReturnServerTime" answers {"serverDateTime": "<UTC time, ISO 8601>"}.
// Failures: CloudCodeException or RequestFailedException.

#include "engine/core/Task.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace services {

class CloudCodeService {
public:
    virtual ~CloudCodeService() = default;

    virtual engine::Task<nlohmann::json> CallEndpoint(std::string function, nlohmann::json arguments) = 0;
};

} // namespace services
