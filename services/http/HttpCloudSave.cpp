/*
 * Turns each cloud save call into one POST with a JSON body and decodes the answer. The writes
 * (both saves and the delete) send a request id and read nothing from the answer; the loads send
 * the wanted keys and share one decoder. No saved data is kept here, so each load asks the server
 * again.
 */
#include "services/http/HttpCloudSave.hpp"

namespace services {
namespace {

constexpr auto Area = protocol::ServiceArea::CloudSave;
using Json = nlohmann::json;
using Values = std::map<std::string, std::string>;

// Shared by both loads, which therefore expect the same answer: an object of strings under
// "entries".
Values Entries(const Json& j) { return protocol::WireFormat::StringMap(j, "entries"); }

} // namespace

engine::Task<void> HttpCloudSave::Save(Values data, RequestId requestId) {
    // The map becomes a JSON object, so {"a":"1"} is sent as "entries":{"a":"1"}, and an empty map
    // as {}.
    return transport_.Call<void>(Area, "CloudSave.Save", "/v1/cloud-save/save",
                                 Json{{"entries", std::move(data)}, {"requestId", RequestIdOrNew(requestId)}}, session_,
                                 [](const Json&) {});
}

engine::Task<void> HttpCloudSave::SavePublic(Values data, RequestId requestId) {
    return transport_.Call<void>(Area, "CloudSave.SavePublic", "/v1/cloud-save/save-public",
                                 Json{{"entries", std::move(data)}, {"requestId", RequestIdOrNew(requestId)}}, session_,
                                 [](const Json&) {});
}

engine::Task<Values> HttpCloudSave::Load(std::set<std::string> keys) {
    // The set becomes a JSON array, sorted and without duplicates.
    return transport_.Call<Values>(Area, "CloudSave.Load", "/v1/cloud-save/load", Json{{"keys", std::move(keys)}},
                                   session_, Entries);
}

engine::Task<Values> HttpCloudSave::LoadPublic(std::string playerId, std::set<std::string> keys) {
    return transport_.Call<Values>(Area, "CloudSave.LoadPublic", "/v1/cloud-save/load-public",
                                   Json{{"playerId", std::move(playerId)}, {"keys", std::move(keys)}}, session_,
                                   Entries);
}

engine::Task<void> HttpCloudSave::Delete(std::string key, RequestId requestId) {
    return transport_.Call<void>(Area, "CloudSave.Delete", "/v1/cloud-save/delete",
                                 Json{{"key", std::move(key)}, {"requestId", RequestIdOrNew(requestId)}}, session_,
                                 [](const Json&) {});
}

} // namespace services
