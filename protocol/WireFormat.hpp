#pragma once
// The JSON form of the hosted services' records and errors, as daylilyd sends
// them and the clients read them. Both sides use these functions, so the two
// can never disagree on a field. Readers throw WireFormatError on a missing or
// wrongly typed field.

#include "protocol/AccountTypes.hpp"
#include "protocol/EconomyDefinitions.hpp"
#include "protocol/EconomyTypes.hpp"
#include "protocol/LeaderboardTypes.hpp"
#include "protocol/WireError.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace protocol {

class WireFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WireFormat {
public:
    using Json = nlohmann::json;

    // --- Field readers (for request and response bodies) -------------------
    static const Json& Field(const Json& object, const char* name);
    static std::string String(const Json& object, const char* name);
    static std::optional<std::string> OptionalString(const Json& object, const char* name);
    static std::int64_t Integer(const Json& object, const char* name);
    static std::optional<std::int64_t> OptionalInteger(const Json& object, const char* name);
    static double Number(const Json& object, const char* name);
    static bool Boolean(const Json& object, const char* name);
    static std::optional<TimePoint> OptionalTime(const Json& object, const char* name);
    static TimePoint Time(const Json& object, const char* name);
    static std::vector<std::string> StringList(const Json& object, const char* name);
    static std::map<std::string, std::string> StringMap(const Json& object, const char* name);
    static const Json& Object(const Json& object, const char* name);

    static Json TimeValue(TimePoint t);

    // --- Records -------------------------------------------------------------
    static Json ToJson(const SignInResult& r);
    static SignInResult SignInResultFrom(const Json& j);
    static Json ToJson(const PlayerInfo& p);
    static PlayerInfo PlayerInfoFrom(const Json& j);
    static Json ToJson(const LeaderboardEntry& e);
    static LeaderboardEntry EntryFrom(const Json& j);
    static Json ToJson(const LeaderboardPage& p);
    static LeaderboardPage PageFrom(const Json& j);
    static Json ToJson(const std::vector<LeaderboardEntry>& entries);
    static std::vector<LeaderboardEntry> EntriesFrom(const Json& j);
    static Json ToJson(const LeaderboardPeriod& p);
    static LeaderboardPeriod PeriodFrom(const Json& j);
    static Json ToJson(const CurrencyBalance& b);
    static CurrencyBalance BalanceFrom(const Json& j);
    static Json ToJson(const std::vector<CurrencyBalance>& balances);
    static std::vector<CurrencyBalance> BalancesFrom(const Json& j);
    static Json ToJson(const InventoryInstance& i);
    static InventoryInstance InstanceFrom(const Json& j);
    static Json ToJson(const InventoryPage& p);
    static InventoryPage InventoryPageFrom(const Json& j);
    static Json ToJson(const PurchaseResult& r);
    static PurchaseResult PurchaseResultFrom(const Json& j);
    /// The configuration in the form of its file, so the reader checks it as the backend does.
    static Json ToJson(const EconomyDefinitions& c);
    static EconomyDefinitions EconomyDefinitionsFrom(const Json& j);

    // --- Errors --------------------------------------------------------------
    /// {"error": {"area", "kind", "reason", "code", "message"}}
    static Json ToJson(const WireError& e);
    /// An error body without an area (bad request framing, unknown endpoint).
    static Json RequestError(ErrorKind kind, const std::string& message);
    /// The failure a body describes; nothing when the body names no area and
    /// kind this build knows.
    static std::optional<WireError> ErrorFrom(const Json& body);
    /// The HTTP status of each kind: kept apart so a proxy's log tells them apart too.
    static int StatusOf(ErrorKind kind);
};

} // namespace protocol
