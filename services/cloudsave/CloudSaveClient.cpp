/*
 * Builds the JSON body of each key-value operation and hands it to the ServiceCaller. Writes and
 * deletes carry a request id and ignore the reply; loads carry none and read the "entries" map out
 * of it.
 */
#include "services/cloudsave/CloudSaveClient.hpp"

namespace services {
namespace {

namespace ops = protocol::operations;
using Json = nlohmann::json;
using Values = std::map<std::string, std::string>;

Values Entries(const Json& j) { return protocol::WireFormat::StringMap(j, "entries"); }
void Nothing(const Json&) {}

} // namespace

engine::Task<void> CloudSaveClient::Save(Values data, RequestId requestId) {
    // Same body as SavePublic; the operation alone decides private or public.
    return caller_.Call<void>(ops::Save, Json{{"entries", std::move(data)}, {"requestId", RequestIdOrNew(requestId)}},
                              Nothing);
}

engine::Task<void> CloudSaveClient::SavePublic(Values data, RequestId requestId) {
    return caller_.Call<void>(ops::SavePublic,
                              Json{{"entries", std::move(data)}, {"requestId", RequestIdOrNew(requestId)}}, Nothing);
}

engine::Task<Values> CloudSaveClient::Load(std::set<std::string> keys) {
    // The set becomes a JSON array, sorted and without duplicates; an empty set is sent as [] and
    // asks for every key.
    return caller_.Call<Values>(ops::Load, Json{{"keys", std::move(keys)}}, Entries);
}

engine::Task<Values> CloudSaveClient::LoadPublic(std::string playerId, std::set<std::string> keys) {
    return caller_.Call<Values>(ops::LoadPublic, Json{{"playerId", std::move(playerId)}, {"keys", std::move(keys)}},
                                Entries);
}

engine::Task<void> CloudSaveClient::Delete(std::string key, RequestId requestId) {
    return caller_.Call<void>(ops::Delete, Json{{"key", std::move(key)}, {"requestId", RequestIdOrNew(requestId)}},
                              Nothing);
}

} // namespace services
