/*
 * Maps each wire endpoint to a lambda that reads fields from the JSON body, calls one Backend
 * method and shapes the result as the reply. Most entries return a JSON value through a handler;
 * the two long leaderboard lists return finished text through a writer instead. Build makes the
 * table and All hands out the one shared copy. Fields are read before the Backend call they feed,
 * so a body with a missing or wrongly typed field fails before the backend has done anything.
 */
#include "server/http/BackendEndpoints.hpp"

#include "protocol/Operations.hpp"
#include "protocol/WireFormat.hpp"
#include "server/http/LeaderboardReplyText.hpp"

#include <climits>

namespace server {
namespace {

using Json = nlohmann::json;
using W = protocol::WireFormat;
namespace wire = protocol::endpoints;

// Reads the provider in two steps with two kinds of failure: a missing or wrongly typed field
// fails in W::String as a wire format error, while a string that names no provider becomes a
// Validation error here.
IdentityProvider ProviderOf(const Json& body) {
    std::string name = W::String(body, "provider");
    std::optional<IdentityProvider> provider = ProviderFromName(name);
    if (!provider) {
        throw BackendError(ServiceArea::Authentication, ErrorKind::Validation, "Unknown identity provider '" + name + "'.")
            .LoggedAs("field 'provider': names no identity provider");
    }
    return *provider;
}

// Gives 0 when the body has no limit, which the inventory takes as its page size setting. Only the
// range of int is checked here; a negative or very large limit within it is passed on as it came.
int InventoryLimit(const Json& body) {
    std::optional<std::int64_t> limit = W::OptionalInteger(body, "limit");
    if (!limit) return 0;
    // Must come before the cast: with a 32-bit int, 3000000000 is past INT_MAX (2147483647) and is
    // refused, where the cast alone would turn it into -1294967296.
    if (*limit < INT_MIN || *limit > INT_MAX) {
        throw BackendError::Economy(EconomyReason::InvalidArgument, "The page size is out of range.");
    }
    return int(*limit);
}

/// The id of a mutating request (empty: none), which the backend remembers.
std::string RequestIdOf(const Json& body) { return W::OptionalString(body, "requestId").value_or(""); }

std::vector<BackendEndpoint> Build() {
    // The reply of operations that have no result: an explicit empty object, since a default-made
    // Json would be null. The handlers capture it by copy because they outlive this function.
    const Json ok = Json::object();
    return {
        // --- Authentication ---
        {wire::SignInAnonymously,
         [](Backend& b, const std::string&, const Json& body) {
             // Both sign-ins leave the token parameter unnamed, as a caller may have no session
             // yet. An absent resumeToken arrives as an empty optional, not as an empty string.
             return W::ToJson(b.SignInAnonymously(W::OptionalString(body, "resumeToken")));
         }},
        {wire::SignInWithProvider,
         [](Backend& b, const std::string&, const Json& body) {
             return W::ToJson(b.SignInWithProvider(ProviderOf(body), W::String(body, "credential")));
         }},
        {wire::LinkProvider,
         [ok](Backend& b, const std::string& token, const Json& body) {
             b.LinkProvider(token, ProviderOf(body), W::String(body, "credential"));
             return ok;
         }},
        {wire::PlayerInfo,
         [](Backend& b, const std::string& token, const Json&) { return W::ToJson(b.GetPlayerInfo(token)); }},
        {wire::UpdateDisplayName,
         [](Backend& b, const std::string& token, const Json& body) {
             return Json{{"displayName", b.UpdateDisplayName(token, W::String(body, "name"), RequestIdOf(body))}};
         }},
        {wire::SignOut,
         [ok](Backend& b, const std::string& token, const Json&) {
             b.SignOut(token);
             return ok;
         }},
        // --- Cloud save ---
        {wire::SaveData,
         [ok](Backend& b, const std::string& token, const Json& body) {
             b.SaveData(token, W::StringMap(body, "entries"), RequestIdOf(body));
             return ok;
         }},
        {wire::SavePublicData,
         [ok](Backend& b, const std::string& token, const Json& body) {
             b.SavePublicData(token, W::StringMap(body, "entries"), RequestIdOf(body));
             return ok;
         }},
        {wire::LoadData,
         [](Backend& b, const std::string& token, const Json& body) {
             return Json{{"entries", b.LoadData(token, W::StringList(body, "keys"))}};
         }},
        {wire::LoadPublicData,
         [](Backend& b, const std::string& token, const Json& body) {
             // Two players are involved: the token stands for the caller, playerId for the one
             // whose public data is read.
             return Json{{"entries", b.LoadPublicData(token, W::String(body, "playerId"), W::StringList(body, "keys"))}};
         }},
        {wire::DeleteData,
         [ok](Backend& b, const std::string& token, const Json& body) {
             b.DeleteData(token, W::String(body, "key"), RequestIdOf(body));
             return ok;
         }},
        // --- Leaderboards ---
        {wire::AddPlayerScore,
         [](Backend& b, const std::string& token, const Json& body) {
             return W::ToJson(b.AddPlayerScore(token, W::String(body, "board"), W::Number(body, "score"), RequestIdOf(body)));
         }},
        {wire::GetPlayerScore,
         [](Backend& b, const std::string& token, const Json& body) {
             return W::ToJson(b.GetPlayerScore(token, W::String(body, "board"), W::OptionalTime(body, "periodAt")));
         }},
        // The long lists: their replies are written straight as text, as the ranks are read.
        {wire::GetScores, nullptr,
         [](Backend& b, const std::string& token, const Json& body) {
             // Read into locals because both the reply text and the query need them, and the two
             // must agree on the same page.
             const std::int64_t offset = W::Integer(body, "offset");
             const std::int64_t limit = W::Integer(body, "limit");
             LeaderboardReplyText text = LeaderboardReplyText::ForPage(offset, limit);
             // Fills text as it reads, so Finish may only follow it. If it throws, text is dropped
             // with the exception and no half-written list is returned.
             b.WriteScores(token, W::String(body, "board"), offset, limit, W::OptionalTime(body, "periodAt"), text);
             return text.Finish();
         }},
        {wire::GetPlayerRange, nullptr,
         [](Backend& b, const std::string& token, const Json& body) {
             // Unlike a page of scores, this reply starts without an offset or limit.
             LeaderboardReplyText text = LeaderboardReplyText::ForList();
             b.WritePlayerRange(token, W::String(body, "board"), W::Integer(body, "rangeLimit"),
                                W::OptionalTime(body, "periodAt"), text);
             return text.Finish();
         }},
        {wire::GetPeriod,
         [](Backend& b, const std::string& token, const Json& body) {
             return W::ToJson(b.GetPeriod(token, W::String(body, "board"), W::OptionalTime(body, "periodAt")));
         }},
        // --- Cloud functions ---
        {wire::CallFunction,
         [](Backend& b, const std::string& token, const Json& body) {
             // Asks only that the field is there; CloudFunctions::Call is what refuses arguments
             // that are not an object. The reference points into body, which outlives the call.
             const Json& args = W::Field(body, "args");
             return Json{{"result", b.CallFunction(token, W::String(body, "name"), args)}};
         }},
        // --- Economy ---
        {wire::EconomyConfiguration,
         [](Backend& b, const std::string& token, const Json&) { return W::ToJson(b.GetEconomyConfiguration(token)); }},
        {wire::Balances,
         [](Backend& b, const std::string& token, const Json&) { return W::ToJson(b.GetBalances(token)); }},
        {wire::SetBalance,
         [](Backend& b, const std::string& token, const Json& body) {
             // Without expectedBalance the balance is replaced whatever it was. With it the change
             // is conditional: expecting 50 while the player holds 70 ends in a Conflict and
             // leaves 70.
             return W::ToJson(b.SetBalance(token, W::String(body, "currencyId"), W::Integer(body, "balance"),
                                           W::OptionalInteger(body, "expectedBalance"), RequestIdOf(body)));
         }},
        {wire::Inventory,
         [](Backend& b, const std::string& token, const Json& body) {
             return W::ToJson(b.GetInventory(token, W::OptionalString(body, "after"), InventoryLimit(body)));
         }},
        {wire::AddInventoryItem,
         [](Backend& b, const std::string& token, const Json& body) {
             // The reply matters even when the client chose the id: asking for "sword" when the
             // player already holds it grants "sword-2", and only the returned instance says so.
             return W::ToJson(
                 b.AddInventoryItem(token, W::String(body, "itemId"), W::OptionalString(body, "instanceId"),
                                    RequestIdOf(body)));
         }},
        {wire::DeleteInventoryItem,
         [ok](Backend& b, const std::string& token, const Json& body) {
             b.DeleteInventoryItem(token, W::String(body, "instanceId"), RequestIdOf(body));
             return ok;
         }},
        {wire::MakeVirtualPurchase,
         [](Backend& b, const std::string& token, const Json& body) {
             // The purchaseId names what is bought and is the same each time a player buys it
             // again; the requestId is the field that can tell a repeated request from a second
             // purchase.
             return W::ToJson(b.MakeVirtualPurchase(token, W::String(body, "purchaseId"), RequestIdOf(body)));
         }},
        // --- Analytics ---
        {wire::StartDataCollection,
         [ok](Backend& b, const std::string& token, const Json&) {
             b.StartDataCollection(token);
             return ok;
         }},
        {wire::RecordEvent,
         [](Backend& b, const std::string& token, const Json& body) {
             const Json& parameters = W::Field(body, "parameters");
             return Json{{"recorded", b.RecordEvent(token, W::String(body, "name"), parameters)}};
         }},
        {wire::FlushEvents,
         [](Backend& b, const std::string& token, const Json&) { return Json{{"written", b.FlushEvents(token)}}; }},
    };
}

} // namespace

const std::vector<BackendEndpoint>& BackendEndpoints::All() {
    // Built on the first call, and the language makes threads that arrive meanwhile wait for it.
    // The reference stays valid until the program ends. Threads can share the table because the
    // handlers keep no state of their own beyond the constant empty reply.
    static const std::vector<BackendEndpoint> endpoints = Build();
    return endpoints;
}

} // namespace server
