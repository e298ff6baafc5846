#include "services/inprocess/InProcessCloudSave.hpp"

namespace services {
namespace {
constexpr auto Area = server::ServiceArea::CloudSave;
using Values = std::map<std::string, std::string>;
}

InProcessCloudSave::InProcessCloudSave(InProcessTransport transport, std::shared_ptr<InProcessSession> session)
    : transport_(std::move(transport)), session_(std::move(session)) {}

engine::Task<void> InProcessCloudSave::Save(Values data) {
    auto session = session_;
    return transport_.Call<void>(Area, "CloudSave.Save", [session, data](server::Backend& backend) {
        backend.SaveData(session->Token(backend), data);
    });
}

engine::Task<void> InProcessCloudSave::SavePublic(Values data) {
    auto session = session_;
    return transport_.Call<void>(Area, "CloudSave.SavePublic", [session, data](server::Backend& backend) {
        backend.SavePublicData(session->Token(backend), data);
    });
}

engine::Task<Values> InProcessCloudSave::Load(std::set<std::string> keys) {
    auto session = session_;
    return transport_.Call<Values>(Area, "CloudSave.Load", [session, keys](server::Backend& backend) {
        return backend.LoadData(session->Token(backend), std::vector<std::string>(keys.begin(), keys.end()));
    });
}

engine::Task<Values> InProcessCloudSave::LoadPublic(std::string playerId, std::set<std::string> keys) {
    auto session = session_;
    return transport_.Call<Values>(Area, "CloudSave.LoadPublic", [session, playerId, keys](server::Backend& backend) {
        return backend.LoadPublicData(session->Token(backend), playerId,
                                      std::vector<std::string>(keys.begin(), keys.end()));
    });
}

engine::Task<void> InProcessCloudSave::Delete(std::string key) {
    auto session = session_;
    return transport_.Call<void>(Area, "CloudSave.Delete", [session, key](server::Backend& backend) {
        backend.DeleteData(session->Token(backend), key);
    });
}

} // namespace services
