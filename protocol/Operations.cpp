/*
 * Gathers the addresses of the operation constants into one list, grouped by service from
 * authentication to analytics, for code that has to walk them all. The list is filled by hand, so
 * a newly declared operation is not found through it until it is added here.
 */
#include "protocol/Operations.hpp"

namespace protocol {

const std::vector<const Operation*>& AllOperations() {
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
    // The vector is static and its elements point to namespace-scope constants, so a caller may
    // keep the reference and the pointers.
    return all;
}

} // namespace protocol
