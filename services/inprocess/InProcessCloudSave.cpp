/*
 * Reads and writes a player's key-value data through the backend, with separate calls for private
 * and public values. Each method binds the session first and fetches the token inside the
 * callback. The writes also fix a request id before the transport call; the reads carry none.
 */
#include "services/inprocess/InProcessCloudSave.hpp"

namespace services {
namespace {
constexpr auto Area = server::ServiceArea::CloudSave;
using Values = std::map<std::string, std::string>;
}

InProcessCloudSave::InProcessCloudSave(InProcessTransport transport, std::shared_ptr<InProcessSession> session)
    : transport_(std::move(transport)), session_(std::move(session)) {}

// The id is chosen outside the callback, so running the callback again would repeat the same
// request rather than make a new one.
engine::Task<void> InProcessCloudSave::Save(Values data, RequestId requestId) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    const RequestId id = RequestIdOrNew(requestId);
    return transport_.Call<void>(Area, "CloudSave.Save", [session, bound, data, id](server::Backend& backend) {
        backend.SaveData(session->TokenFor(bound, backend), data, id);
    });
}

// Same steps as Save, but the values go to the public data that LoadPublic reads.
engine::Task<void> InProcessCloudSave::SavePublic(Values data, RequestId requestId) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    const RequestId id = RequestIdOrNew(requestId);
    return transport_.Call<void>(Area, "CloudSave.SavePublic", [session, bound, data, id](server::Backend& backend) {
        backend.SavePublicData(session->TokenFor(bound, backend), data, id);
    });
}

// The backend takes a list, so the set is copied into a vector: the keys arrive sorted and without
// duplicates, and an empty set becomes an empty list.
engine::Task<Values> InProcessCloudSave::Load(std::set<std::string> keys) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<Values>(Area, "CloudSave.Load", [session, bound, keys](server::Backend& backend) {
        return backend.LoadData(session->TokenFor(bound, backend), std::vector<std::string>(keys.begin(), keys.end()));
    });
}

// The token identifies the player who asks and playerId the one whose data is read, so a session
// is needed even for public data.
engine::Task<Values> InProcessCloudSave::LoadPublic(std::string playerId, std::set<std::string> keys) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<Values>(Area, "CloudSave.LoadPublic", [session, bound, playerId, keys](server::Backend& backend) {
        return backend.LoadPublicData(session->TokenFor(bound, backend), playerId,
                                      std::vector<std::string>(keys.begin(), keys.end()));
    });
}

// Removes through DeleteData, one key per call.
engine::Task<void> InProcessCloudSave::Delete(std::string key, RequestId requestId) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    const RequestId id = RequestIdOrNew(requestId);
    return transport_.Call<void>(Area, "CloudSave.Delete", [session, bound, key, id](server::Backend& backend) {
        backend.DeleteData(session->TokenFor(bound, backend), key, id);
    });
}

} // namespace services
