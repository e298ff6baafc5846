/*
 * Converts the protocol's records to JSON and back. Writing is a plain mapping; reading goes
 * through small typed readers that fetch a field, check its JSON type and throw WireFormatError
 * with the field's name when it does not fit, so a record is either read whole or not at all.
 * ErrorFrom is the exception: it answers nullopt for a body that is not a complete error. Keys and
 * field order must be kept in step between each ToJson and its reader.
 */
#include "protocol/WireFormat.hpp"

#include "protocol/IsoTime.hpp"

namespace protocol {
namespace {

using Json = nlohmann::json;

// Callers go on to use the value right after their check, so this must not return.
[[noreturn]] void Wrong(const char* name, const char* expected) {
    throw WireFormatError(std::string("field '") + name + "' must be " + expected);
}

// Tries each value from first to last and compares its ToString name, so the enum must have no
// gaps in that range and a new last enumerator needs the bound raised at the call. The search is
// linear, which is fine for at most eleven values.
template <typename E>
std::optional<E> EnumFromName(std::string_view name, int first, int last) {
    for (int i = first; i <= last; ++i) {
        if (ToString(E(i)) == name) return E(i);
    }
    return std::nullopt;
}

// Writes an absent value as null instead of leaving the key out; OptionalString reads both as
// absent.
Json OptionalText(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }

Json ChangesJson(const std::vector<ResourceChange>& changes) {
    Json out = Json::array();
    for (const auto& c : changes) out.push_back({{"id", c.id}, {"amount", c.amount}, {"instanceIds", c.instanceIds}});
    return out;
}

std::vector<ResourceChange> ChangesFrom(const Json& j, const char* name) {
    const Json& list = WireFormat::Field(j, name);
    if (!list.is_array()) Wrong(name, "a list");
    std::vector<ResourceChange> out;
    for (const Json& c : list) {
        // Without this check a bare element would fail inside Field with a message about the body
        // instead of this list. Errors within an element name the inner field, for example
        // 'amount'.
        if (!c.is_object()) Wrong(name, "a list of objects");
        out.push_back({WireFormat::String(c, "id"), WireFormat::Integer(c, "amount"),
                       WireFormat::StringList(c, "instanceIds")});
    }
    return out;
}

} // namespace

// The result refers into object and is valid only while object lives unchanged. A field holding
// null counts as present here; the typed readers then refuse it for its type.
const Json& WireFormat::Field(const Json& object, const char* name) {
    if (!object.is_object()) throw WireFormatError("the body must be a JSON object");
    auto it = object.find(name);
    if (it == object.end()) throw WireFormatError(std::string("field '") + name + "' is missing");
    return *it;
}

std::string WireFormat::String(const Json& object, const char* name) {
    const Json& v = Field(object, name);
    if (!v.is_string()) Wrong(name, "a string");
    return v.get<std::string>();
}

// Skips Field because a missing key is allowed here. Only a missing key or null means absent; an
// empty string is a value, and a number is an error.
std::optional<std::string> WireFormat::OptionalString(const Json& object, const char* name) {
    if (!object.is_object()) throw WireFormatError("the body must be a JSON object");
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) Wrong(name, "a string or null");
    return it->get<std::string>();
}

std::int64_t WireFormat::Integer(const Json& object, const char* name) {
    const Json& v = Field(object, name);
    // The check is on the JSON type, not the value: 2.0 is stored as a floating-point number and
    // is refused.
    if (!v.is_number_integer()) Wrong(name, "a whole number");
    // The library keeps large positive numbers as unsigned; 9223372036854775808, one above the
    // limit, would turn negative in the conversion below.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(INT64_MAX)) Wrong(name, "a 64-bit number");
    return v.get<std::int64_t>();
}

std::optional<std::int64_t> WireFormat::OptionalInteger(const Json& object, const char* name) {
    if (!object.is_object()) throw WireFormatError("the body must be a JSON object");
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    // The field is present and not null by now, so Integer applies the same type and range checks
    // as for a required one.
    return Integer(object, name);
}

double WireFormat::Number(const Json& object, const char* name) {
    const Json& v = Field(object, name);
    // Whole numbers pass too, so a score sent as 10 reads as 10.0.
    if (!v.is_number()) Wrong(name, "a number");
    return v.get<double>();
}

bool WireFormat::Boolean(const Json& object, const char* name) {
    const Json& v = Field(object, name);
    if (!v.is_boolean()) Wrong(name, "true or false");
    return v.get<bool>();
}

// Absent and malformed are kept apart: a missing or null field gives nullopt, while text that
// IsoTime cannot parse, the empty string included, throws.
std::optional<TimePoint> WireFormat::OptionalTime(const Json& object, const char* name) {
    std::optional<std::string> text = OptionalString(object, name);
    if (!text) return std::nullopt;
    std::optional<TimePoint> t = IsoTime::Parse(*text);
    if (!t) Wrong(name, "an ISO 8601 time");
    return t;
}

TimePoint WireFormat::Time(const Json& object, const char* name) {
    // Called only for its check: a missing field is reported as missing here. A null one passes,
    // comes back empty from OptionalTime and is reported as not being a time.
    Field(object, name);
    std::optional<TimePoint> t = OptionalTime(object, name);
    if (!t) Wrong(name, "an ISO 8601 time");
    return *t;
}

// One element of another type fails the whole list; an empty list is valid.
std::vector<std::string> WireFormat::StringList(const Json& object, const char* name) {
    const Json& v = Field(object, name);
    if (!v.is_array()) Wrong(name, "a list of strings");
    std::vector<std::string> out;
    out.reserve(v.size());
    for (const Json& s : v) {
        if (!s.is_string()) Wrong(name, "a list of strings");
        out.push_back(s.get<std::string>());
    }
    return out;
}

// Values are not converted: a number or null among them fails the whole map. An empty object gives
// an empty map.
std::map<std::string, std::string> WireFormat::StringMap(const Json& object, const char* name) {
    const Json& v = Field(object, name);
    if (!v.is_object()) Wrong(name, "an object of strings");
    std::map<std::string, std::string> out;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it->is_string()) Wrong(name, "an object of strings");
        out.emplace(it.key(), it->get<std::string>());
    }
    return out;
}

const Json& WireFormat::Object(const Json& object, const char* name) {
    const Json& v = Field(object, name);
    if (!v.is_object()) Wrong(name, "an object");
    return v;
}

// Format writes three fraction digits and TimePoint counts milliseconds, so a time written here
// reads back unchanged.
Json WireFormat::TimeValue(TimePoint t) { return IsoTime::Format(t); }

Json WireFormat::ToJson(const SignInResult& r) {
    return {{"playerId", r.playerId},
            {"sessionToken", r.sessionToken},
            {"expiresAt", TimeValue(r.expiresAt)},
            {"resumeToken", r.resumeToken},
            {"createdPlayer", r.createdPlayer}};
}

SignInResult WireFormat::SignInResultFrom(const Json& j) {
    // Values are matched to the record by position, so the order here must follow its fields.
    // Swapping two strings, such as the tokens, would still compile.
    return {String(j, "playerId"), String(j, "sessionToken"), Time(j, "expiresAt"), String(j, "resumeToken"),
            Boolean(j, "createdPlayer")};
}

Json WireFormat::ToJson(const PlayerInfo& p) {
    return {{"playerId", p.playerId}, {"displayName", OptionalText(p.displayName)}};
}

PlayerInfo WireFormat::PlayerInfoFrom(const Json& j) { return {String(j, "playerId"), OptionalString(j, "displayName")}; }

Json WireFormat::ToJson(const LeaderboardEntry& e) {
    return {{"playerId", e.playerId},
            {"playerName", OptionalText(e.playerName)},
            {"rank", e.rank},
            {"score", e.score},
            {"updatedAt", TimeValue(e.updatedAt)}};
}

LeaderboardEntry WireFormat::EntryFrom(const Json& j) {
    return {String(j, "playerId"), OptionalString(j, "playerName"), Integer(j, "rank"), Number(j, "score"),
            Time(j, "updatedAt")};
}

Json WireFormat::ToJson(const LeaderboardPage& p) {
    return {{"offset", p.offset}, {"limit", p.limit}, {"total", p.total}, {"results", ToJson(p.results)}};
}

LeaderboardPage WireFormat::PageFrom(const Json& j) {
    // Braced initialisers run from left to right, so when several fields are wrong the error names
    // the first one in this order.
    return {Integer(j, "offset"), Integer(j, "limit"), Integer(j, "total"), EntriesFrom(Field(j, "results"))};
}

Json WireFormat::ToJson(const std::vector<LeaderboardEntry>& entries) {
    Json out = Json::array();
    for (const auto& e : entries) out.push_back(ToJson(e));
    return out;
}

// Takes the array itself, not an object holding it, so it serves both a bare list and the
// "results" of a page. One bad entry throws and discards those already read.
std::vector<LeaderboardEntry> WireFormat::EntriesFrom(const Json& j) {
    if (!j.is_array()) throw WireFormatError("the entries must be a list");
    std::vector<LeaderboardEntry> out;
    out.reserve(j.size());
    for (const Json& e : j) out.push_back(EntryFrom(e));
    return out;
}

Json WireFormat::ToJson(const LeaderboardPeriod& p) {
    // An open end is written as null, which PeriodFrom reads back as a board that never resets.
    return {{"start", TimeValue(p.start)}, {"end", p.end ? TimeValue(*p.end) : Json(nullptr)}};
}

LeaderboardPeriod WireFormat::PeriodFrom(const Json& j) { return {Time(j, "start"), OptionalTime(j, "end")}; }

Json WireFormat::ToJson(const CurrencyBalance& b) { return {{"currencyId", b.currencyId}, {"balance", b.balance}}; }

CurrencyBalance WireFormat::BalanceFrom(const Json& j) { return {String(j, "currencyId"), Integer(j, "balance")}; }

Json WireFormat::ToJson(const std::vector<CurrencyBalance>& balances) {
    Json out = Json::array();
    for (const auto& b : balances) out.push_back(ToJson(b));
    return out;
}

// An empty list is a valid answer; only a value that is not an array is refused.
std::vector<CurrencyBalance> WireFormat::BalancesFrom(const Json& j) {
    if (!j.is_array()) throw WireFormatError("the balances must be a list");
    std::vector<CurrencyBalance> out;
    for (const Json& b : j) out.push_back(BalanceFrom(b));
    return out;
}

Json WireFormat::ToJson(const InventoryInstance& i) {
    return {{"instanceId", i.instanceId}, {"itemId", i.itemId}, {"createdAt", TimeValue(i.createdAt)}};
}

InventoryInstance WireFormat::InstanceFrom(const Json& j) {
    return {String(j, "instanceId"), String(j, "itemId"), Time(j, "createdAt")};
}

Json WireFormat::ToJson(const InventoryPage& p) {
    Json items = Json::array();
    for (const auto& i : p.items) items.push_back(ToJson(i));
    return {{"items", items}, {"next", OptionalText(p.next)}};
}

InventoryPage WireFormat::InventoryPageFrom(const Json& j) {
    const Json& items = Field(j, "items");
    if (!items.is_array()) Wrong("items", "a list");
    InventoryPage page;
    for (const Json& i : items) page.items.push_back(InstanceFrom(i));
    // A missing or null "next" leaves the field empty, which ends the paging.
    page.next = OptionalString(j, "next");
    return page;
}

Json WireFormat::ToJson(const PurchaseResult& r) {
    return {{"currencyCosts", ChangesJson(r.currencyCosts)},
            {"inventoryCosts", ChangesJson(r.inventoryCosts)},
            {"currencyRewards", ChangesJson(r.currencyRewards)},
            {"inventoryRewards", ChangesJson(r.inventoryRewards)}};
}

// All four lists are required, even when nothing was moved: a side without changes has to arrive
// as an empty list.
PurchaseResult WireFormat::PurchaseResultFrom(const Json& j) {
    return {ChangesFrom(j, "currencyCosts"), ChangesFrom(j, "inventoryCosts"), ChangesFrom(j, "currencyRewards"),
            ChangesFrom(j, "inventoryRewards")};
}

Json WireFormat::ToJson(const EconomyDefinitions& c) { return c.ToJson(); }

// Parsing belongs to EconomyDefinitions, which is told a name for its source. Its runtime errors
// are rethrown with the same text as WireFormatError, so callers handle a bad configuration like
// any other bad answer.
EconomyDefinitions WireFormat::EconomyDefinitionsFrom(const Json& j) {
    try {
        return EconomyDefinitions::Parse(j, "the server's economy configuration");
    } catch (const std::runtime_error& e) {
        throw WireFormatError(e.what());
    }
}

// The code is written for people and logs only; ErrorFrom ignores it and rebuilds the error from
// the names.
Json WireFormat::ToJson(const WireError& e) {
    return {{"error",
             {{"area", ToString(e.area)},
              {"kind", ToString(e.kind)},
              {"reason", ToString(e.reason)},
              {"code", e.Code()},
              {"message", e.message}}}};
}

// A shorter error, without area, reason or code. ErrorFrom requires an area, so it gives nullopt
// for this body.
Json WireFormat::RequestError(ErrorKind kind, const std::string& message) {
    return {{"error", {{"kind", ToString(kind)}, {"message", message}}}};
}

std::optional<WireError> WireFormat::ErrorFrom(const Json& body) {
    // The order matters: contains() must come before the lookup, because operator[] on a constant
    // object needs the key to exist.
    if (!body.is_object() || !body.contains("error") || !body["error"].is_object()) return std::nullopt;
    const Json& e = body["error"];
    try {
        // The bounds here and below are the first and last values of each enum in WireError.hpp. A
        // new enumerator beyond them would be written by ToJson but not recognised here.
        std::optional<ServiceArea> area = EnumFromName<ServiceArea>(String(e, "area"), 1, 6);
        std::optional<ErrorKind> kind = EnumFromName<ErrorKind>(String(e, "kind"), 1, 8);
        std::optional<std::string> reasonName = OptionalString(e, "reason");
        // No reason at all means None, but a reason with an unknown name stays empty and fails the
        // check below, so it is not mistaken for an error without one.
        std::optional<EconomyReason> reason =
            reasonName ? EnumFromName<EconomyReason>(*reasonName, 0, 10) : EconomyReason::None;
        if (!area || !kind || !reason) return std::nullopt;
        return WireError{*area, *kind, *reason, String(e, "message")};
    } catch (const WireFormatError&) {
        // A missing or mistyped area, kind or message ends here, so the caller can treat the body
        // as something other than a service error.
        return std::nullopt;
    }
}

// Refused has its own status, 422, so a refusal can be told from a malformed request, 400. An
// economy write conflict built by WireError::Economy is a refusal as well and gives 422; 409 is
// only for an account already linked.
int WireFormat::StatusOf(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::Unauthorized: return 401;
    case ErrorKind::Validation: return 400;
    case ErrorKind::RateLimited: return 429;
    case ErrorKind::NotFound: return 404;
    case ErrorKind::AlreadyLinked: return 409;
    case ErrorKind::InvalidCredential: return 403;
    case ErrorKind::Refused: return 422;
    case ErrorKind::Failure: return 500;
    }
    return 500;
}

} // namespace protocol
