/*
 * Ties each client call to the place that serves it through two tables of compile-time constants.
 * An operation points to its endpoint, and the endpoint gives the path to post to and the service
 * area that a failure is reported under. The 28 operations lead to 25 endpoints, because sign-in,
 * linking and the player's score each serve two. A new call needs its endpoint declared first,
 * then its operation, then an entry in AllOperations(), which nothing checks for completeness.
 */
#pragma once
// Every operation of the hosted services, declared once. An endpoint is where
// daylilyd serves a call (its POST path) and the service whose errors its
// failures are; an operation is a call a client makes, by the name its logs,
// its fault plans and the backend's remembered requests know it by
// ("Economy.SetBalance"). Operations may share an endpoint (a sign-in with
// either provider, a board's entry now or in a past period); two endpoints
// serve no operation of their own: ending a session, which nobody waits for,
// and a board's period, which the game never asks.

#include "protocol/WireError.hpp"

#include <string_view>
#include <vector>

namespace protocol {

// Path and area are set side by side because neither can be worked out from the other:
// "/v1/functions/call" belongs to CloudCode. The view does not own its text; here it refers to
// string literals, which last as long as the program.
struct Endpoint {
    std::string_view path;
    ServiceArea area;
};

// Two operations may hold the same endpoint pointer, so the name, not the endpoint, tells calls
// apart.
struct Operation {
    std::string_view name;
    // Not owned. The constants below point to inline variables, which have one address across the
    // whole program, so endpoints can be compared by pointer.
    const Endpoint* endpoint;
};

namespace endpoints {

inline constexpr Endpoint SignInAnonymously{"/v1/auth/sign-in-anonymously", ServiceArea::Authentication};
// One path serves both providers, so the path alone does not say which provider a request is for.
inline constexpr Endpoint SignInWithProvider{"/v1/auth/sign-in-with-provider", ServiceArea::Authentication};
inline constexpr Endpoint LinkProvider{"/v1/auth/link-provider", ServiceArea::Authentication};
inline constexpr Endpoint PlayerInfo{"/v1/auth/player-info", ServiceArea::Authentication};
inline constexpr Endpoint UpdateDisplayName{"/v1/auth/update-display-name", ServiceArea::Authentication};
// No operation points here, so a walk over AllOperations() does not reach this path; code that
// needs every path must name it as well.
inline constexpr Endpoint SignOut{"/v1/auth/sign-out", ServiceArea::Authentication};
inline constexpr Endpoint SaveData{"/v1/cloud-save/save", ServiceArea::CloudSave};
inline constexpr Endpoint SavePublicData{"/v1/cloud-save/save-public", ServiceArea::CloudSave};
inline constexpr Endpoint LoadData{"/v1/cloud-save/load", ServiceArea::CloudSave};
inline constexpr Endpoint LoadPublicData{"/v1/cloud-save/load-public", ServiceArea::CloudSave};
inline constexpr Endpoint DeleteData{"/v1/cloud-save/delete", ServiceArea::CloudSave};
inline constexpr Endpoint AddPlayerScore{"/v1/leaderboards/add-player-score", ServiceArea::Leaderboards};
// Serves both the current score and the score in a past period, which are two operations with
// separate names.
inline constexpr Endpoint GetPlayerScore{"/v1/leaderboards/get-player-score", ServiceArea::Leaderboards};
inline constexpr Endpoint GetScores{"/v1/leaderboards/get-scores", ServiceArea::Leaderboards};
inline constexpr Endpoint GetPlayerRange{"/v1/leaderboards/get-player-range", ServiceArea::Leaderboards};
// Like SignOut, it is reached only by naming it directly, not through an operation.
inline constexpr Endpoint GetPeriod{"/v1/leaderboards/get-period", ServiceArea::Leaderboards};
inline constexpr Endpoint CallFunction{"/v1/functions/call", ServiceArea::CloudCode};
// The economy area matters beyond grouping: WireError::Code() numbers an error of this area by its
// reason when it has one.
inline constexpr Endpoint EconomyConfiguration{"/v1/economy/configuration", ServiceArea::Economy};
inline constexpr Endpoint Balances{"/v1/economy/balances", ServiceArea::Economy};
inline constexpr Endpoint SetBalance{"/v1/economy/set-balance", ServiceArea::Economy};
inline constexpr Endpoint Inventory{"/v1/economy/inventory", ServiceArea::Economy};
inline constexpr Endpoint AddInventoryItem{"/v1/economy/add-inventory-item", ServiceArea::Economy};
inline constexpr Endpoint DeleteInventoryItem{"/v1/economy/delete-inventory-item", ServiceArea::Economy};
inline constexpr Endpoint MakeVirtualPurchase{"/v1/economy/make-virtual-purchase", ServiceArea::Economy};
inline constexpr Endpoint StartDataCollection{"/v1/analytics/start-data-collection", ServiceArea::Analytics};
inline constexpr Endpoint RecordEvent{"/v1/analytics/record-event", ServiceArea::Analytics};
inline constexpr Endpoint FlushEvents{"/v1/analytics/flush", ServiceArea::Analytics};

} // namespace endpoints

namespace operations {

namespace e = endpoints;

// The part of a name before the dot is the same word that ToString gives for the endpoint's area.
// The e:: qualifier is needed where both share a name: a plain &SignInAnonymously would mean the
// operation being declared here, not the endpoint.
inline constexpr Operation SignInAnonymously{"Authentication.SignInAnonymously", &e::SignInAnonymously};
// This and the Apple sign-in differ in name only; both lead to the same path, and a log line or
// fault plan can still single out one of them.
inline constexpr Operation SignInWithGooglePlayGames{"Authentication.SignInWithGooglePlayGames", &e::SignInWithProvider};
inline constexpr Operation SignInWithApple{"Authentication.SignInWithApple", &e::SignInWithProvider};
inline constexpr Operation LinkWithGooglePlayGames{"Authentication.LinkWithGooglePlayGames", &e::LinkProvider};
inline constexpr Operation LinkWithApple{"Authentication.LinkWithApple", &e::LinkProvider};
// Operation and endpoint names need not agree: this call reads the name out of the wider
// player-info answer, so look up the path through the pointer rather than deriving it from the
// name.
inline constexpr Operation GetPlayerName{"Authentication.GetPlayerName", &e::PlayerInfo};
inline constexpr Operation UpdatePlayerName{"Authentication.UpdatePlayerName", &e::UpdateDisplayName};
inline constexpr Operation Save{"CloudSave.Save", &e::SaveData};
inline constexpr Operation SavePublic{"CloudSave.SavePublic", &e::SavePublicData};
inline constexpr Operation Load{"CloudSave.Load", &e::LoadData};
inline constexpr Operation LoadPublic{"CloudSave.LoadPublic", &e::LoadPublicData};
inline constexpr Operation Delete{"CloudSave.Delete", &e::DeleteData};
inline constexpr Operation AddPlayerScore{"Leaderboards.AddPlayerScore", &e::AddPlayerScore};
inline constexpr Operation GetPlayerScore{"Leaderboards.GetPlayerScore", &e::GetPlayerScore};
// Shares its endpoint with GetPlayerScore; a count or a limit kept per path would merge the two,
// one kept per name would not.
inline constexpr Operation GetPlayerScoreInPeriod{"Leaderboards.GetPlayerScoreInPeriod", &e::GetPlayerScore};
inline constexpr Operation GetScores{"Leaderboards.GetScores", &e::GetScores};
inline constexpr Operation GetPlayerRange{"Leaderboards.GetPlayerRange", &e::GetPlayerRange};
inline constexpr Operation CallEndpoint{"CloudCode.CallEndpoint", &e::CallFunction};
inline constexpr Operation SyncConfiguration{"Economy.SyncConfiguration", &e::EconomyConfiguration};
inline constexpr Operation GetBalances{"Economy.GetBalances", &e::Balances};
inline constexpr Operation SetBalance{"Economy.SetBalance", &e::SetBalance};
inline constexpr Operation GetInventory{"Economy.GetInventory", &e::Inventory};
inline constexpr Operation AddInventoryItem{"Economy.AddInventoryItem", &e::AddInventoryItem};
inline constexpr Operation DeleteInventoryItem{"Economy.DeleteInventoryItem", &e::DeleteInventoryItem};
inline constexpr Operation MakeVirtualPurchase{"Economy.MakeVirtualPurchase", &e::MakeVirtualPurchase};
inline constexpr Operation StartDataCollection{"Analytics.StartDataCollection", &e::StartDataCollection};
inline constexpr Operation RecordEvent{"Analytics.RecordEvent", &e::RecordEvent};
inline constexpr Operation Flush{"Analytics.Flush", &e::FlushEvents};

} // namespace operations

/// Every operation, service by service.
inline const std::vector<const Operation*>& AllOperations() {
    // Built once, on the first call, and shared by later calls. It stores pointers rather than
    // copies, so an entry can be compared by address with a constant such as &operations::Save.
    static const std::vector<const Operation*> all = {
        &operations::SignInAnonymously,
        &operations::SignInWithGooglePlayGames,
        &operations::SignInWithApple,
        &operations::LinkWithGooglePlayGames,
        &operations::LinkWithApple,
        &operations::GetPlayerName,
        &operations::UpdatePlayerName,
        &operations::Save,
        &operations::SavePublic,
        &operations::Load,
        &operations::LoadPublic,
        &operations::Delete,
        &operations::AddPlayerScore,
        &operations::GetPlayerScore,
        &operations::GetPlayerScoreInPeriod,
        &operations::GetScores,
        &operations::GetPlayerRange,
        &operations::CallEndpoint,
        &operations::SyncConfiguration,
        &operations::GetBalances,
        &operations::SetBalance,
        &operations::GetInventory,
        &operations::AddInventoryItem,
        &operations::DeleteInventoryItem,
        &operations::MakeVirtualPurchase,
        &operations::StartDataCollection,
        &operations::RecordEvent,
        &operations::Flush,
    };
    return all;
}

} // namespace protocol
