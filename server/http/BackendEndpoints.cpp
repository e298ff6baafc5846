#include "server/http/BackendEndpoints.hpp"

#include "server/http/LeaderboardReplyText.hpp"
#include "server/http/WireFormat.hpp"

#include <climits>

namespace server {
namespace {

using Json = nlohmann::json;
using W = WireFormat;

IdentityProvider ProviderOf(const Json& body) {
    std::string name = W::String(body, "provider");
    std::optional<IdentityProvider> provider = ProviderFromName(name);
    if (!provider) {
        throw BackendError(ServiceArea::Authentication, ErrorKind::Validation, "Unknown identity provider '" + name + "'.")
            .LoggedAs("field 'provider': names no identity provider");
    }
    return *provider;
}

int InventoryLimit(const Json& body) {
    std::optional<std::int64_t> limit = W::OptionalInteger(body, "limit");
    if (!limit) return 0;
    if (*limit < INT_MIN || *limit > INT_MAX) {
        throw BackendError::Economy(EconomyReason::InvalidArgument, "The page size is out of range.");
    }
    return int(*limit);
}

/// The id of a mutating request (empty: none), which the backend remembers.
std::string RequestIdOf(const Json& body) { return W::OptionalString(body, "requestId").value_or(""); }

std::vector<BackendEndpoint> Build() {
    constexpr auto Auth = ServiceArea::Authentication;
    constexpr auto Save = ServiceArea::CloudSave;
    constexpr auto Boards = ServiceArea::Leaderboards;
    constexpr auto Code = ServiceArea::CloudCode;
    constexpr auto Econ = ServiceArea::Economy;
    constexpr auto Events = ServiceArea::Analytics;
    const Json ok = Json::object();
    return {
        // --- Authentication ---
        {"/v1/auth/sign-in-anonymously", Auth,
         [](Backend& b, const std::string&, const Json& body) {
             return W::ToJson(b.SignInAnonymously(W::OptionalString(body, "resumeToken")));
         }},
        {"/v1/auth/sign-in-with-provider", Auth,
         [](Backend& b, const std::string&, const Json& body) {
             return W::ToJson(b.SignInWithProvider(ProviderOf(body), W::String(body, "credential")));
         }},
        {"/v1/auth/link-provider", Auth,
         [ok](Backend& b, const std::string& token, const Json& body) {
             b.LinkProvider(token, ProviderOf(body), W::String(body, "credential"));
             return ok;
         }},
        {"/v1/auth/player-info", Auth,
         [](Backend& b, const std::string& token, const Json&) { return W::ToJson(b.GetPlayerInfo(token)); }},
        {"/v1/auth/update-display-name", Auth,
         [](Backend& b, const std::string& token, const Json& body) {
             return Json{{"displayName", b.UpdateDisplayName(token, W::String(body, "name"), RequestIdOf(body))}};
         }},
        {"/v1/auth/sign-out", Auth,
         [ok](Backend& b, const std::string& token, const Json&) {
             b.SignOut(token);
             return ok;
         }},
        // --- Cloud save ---
        {"/v1/cloud-save/save", Save,
         [ok](Backend& b, const std::string& token, const Json& body) {
             b.SaveData(token, W::StringMap(body, "entries"), RequestIdOf(body));
             return ok;
         }},
        {"/v1/cloud-save/save-public", Save,
         [ok](Backend& b, const std::string& token, const Json& body) {
             b.SavePublicData(token, W::StringMap(body, "entries"), RequestIdOf(body));
             return ok;
         }},
        {"/v1/cloud-save/load", Save,
         [](Backend& b, const std::string& token, const Json& body) {
             return Json{{"entries", b.LoadData(token, W::StringList(body, "keys"))}};
         }},
        {"/v1/cloud-save/load-public", Save,
         [](Backend& b, const std::string& token, const Json& body) {
             return Json{{"entries", b.LoadPublicData(token, W::String(body, "playerId"), W::StringList(body, "keys"))}};
         }},
        {"/v1/cloud-save/delete", Save,
         [ok](Backend& b, const std::string& token, const Json& body) {
             b.DeleteData(token, W::String(body, "key"), RequestIdOf(body));
             return ok;
         }},
        // --- Leaderboards ---
        {"/v1/leaderboards/add-player-score", Boards,
         [](Backend& b, const std::string& token, const Json& body) {
             return W::ToJson(b.AddPlayerScore(token, W::String(body, "board"), W::Number(body, "score"), RequestIdOf(body)));
         }},
        {"/v1/leaderboards/get-player-score", Boards,
         [](Backend& b, const std::string& token, const Json& body) {
             return W::ToJson(b.GetPlayerScore(token, W::String(body, "board"), W::OptionalTime(body, "periodAt")));
         }},
        // The long lists: their replies are written straight as text.
        {"/v1/leaderboards/get-scores", Boards, nullptr,
         [](Backend& b, const std::string& token, const Json& body) {
             return LeaderboardReplyText::Page(b.GetScores(token, W::String(body, "board"), W::Integer(body, "offset"),
                                                           W::Integer(body, "limit"), W::OptionalTime(body, "periodAt")));
         }},
        {"/v1/leaderboards/get-player-range", Boards, nullptr,
         [](Backend& b, const std::string& token, const Json& body) {
             return LeaderboardReplyText::Entries(b.GetPlayerRange(token, W::String(body, "board"),
                                                                   W::Integer(body, "rangeLimit"),
                                                                   W::OptionalTime(body, "periodAt")));
         }},
        {"/v1/leaderboards/get-period", Boards,
         [](Backend& b, const std::string& token, const Json& body) {
             return W::ToJson(b.GetPeriod(token, W::String(body, "board"), W::OptionalTime(body, "periodAt")));
         }},
        // --- Cloud functions ---
        {"/v1/functions/call", Code,
         [](Backend& b, const std::string& token, const Json& body) {
             const Json& args = W::Field(body, "args");
             return Json{{"result", b.CallFunction(token, W::String(body, "name"), args)}};
         }},
        // --- Economy ---
        {"/v1/economy/configuration", Econ,
         [](Backend& b, const std::string& token, const Json&) { return W::ToJson(b.GetEconomyConfiguration(token)); }},
        {"/v1/economy/balances", Econ,
         [](Backend& b, const std::string& token, const Json&) { return W::ToJson(b.GetBalances(token)); }},
        {"/v1/economy/set-balance", Econ,
         [](Backend& b, const std::string& token, const Json& body) {
             return W::ToJson(b.SetBalance(token, W::String(body, "currencyId"), W::Integer(body, "balance"),
                                           W::OptionalInteger(body, "expectedBalance"), RequestIdOf(body)));
         }},
        {"/v1/economy/inventory", Econ,
         [](Backend& b, const std::string& token, const Json& body) {
             return W::ToJson(b.GetInventory(token, W::OptionalString(body, "after"), InventoryLimit(body)));
         }},
        {"/v1/economy/add-inventory-item", Econ,
         [](Backend& b, const std::string& token, const Json& body) {
             return W::ToJson(
                 b.AddInventoryItem(token, W::String(body, "itemId"), W::OptionalString(body, "instanceId"),
                                    RequestIdOf(body)));
         }},
        {"/v1/economy/delete-inventory-item", Econ,
         [ok](Backend& b, const std::string& token, const Json& body) {
             b.DeleteInventoryItem(token, W::String(body, "instanceId"), RequestIdOf(body));
             return ok;
         }},
        {"/v1/economy/make-virtual-purchase", Econ,
         [](Backend& b, const std::string& token, const Json& body) {
             return W::ToJson(b.MakeVirtualPurchase(token, W::String(body, "purchaseId"), RequestIdOf(body)));
         }},
        // --- Analytics ---
        {"/v1/analytics/start-data-collection", Events,
         [ok](Backend& b, const std::string& token, const Json&) {
             b.StartDataCollection(token);
             return ok;
         }},
        {"/v1/analytics/record-event", Events,
         [](Backend& b, const std::string& token, const Json& body) {
             const Json& parameters = W::Field(body, "parameters");
             return Json{{"recorded", b.RecordEvent(token, W::String(body, "name"), parameters)}};
         }},
        {"/v1/analytics/flush", Events,
         [](Backend& b, const std::string& token, const Json&) { return Json{{"written", b.FlushEvents(token)}}; }},
    };
}

} // namespace

const std::vector<BackendEndpoint>& BackendEndpoints::All() {
    static const std::vector<BackendEndpoint> endpoints = Build();
    return endpoints;
}

} // namespace server
