/*
 * Runs the game's online services behind one class: sign-in, cloud save, leaderboards, cloud
 * functions, economy and analytics. A typical call takes the lock from Serialised, checks the
 * token with Authenticate, works through the service that owns the data, and leaves Guard to turn
 * a storage failure into that service's error. The constructor settles one of two modes: an
 * embedded SQLite file with ranks in memory (leaderboards_), or PostgreSQL with ranks in Redis
 * (sharedBoards_), and just one of those two pointers is ever set. In the embedded mode mutex_
 * orders the calls, while score posts share commits and rank reads first try to do without the
 * lock. Changes that carry a request id go through Once or PostToSharedBoards, so that a repeated
 * request acts once.
 */
#include "server/Backend.hpp"

#include "server/GroupCommit.hpp"
#include "protocol/Operations.hpp"
#include "protocol/WireFormat.hpp"
#include "server/analytics/AnalyticsConsent.hpp"
#include "server/analytics/AnalyticsSink.hpp"
#include "server/auth/Accounts.hpp"
#include "server/db/DatabaseError.hpp"
#include "server/postgres/PostgresStorage.hpp"
#include "server/records/SqliteStorage.hpp"
#include "server/records/StorageError.hpp"
#include "server/economy/Economy.hpp"
#include "server/functions/CloudFunctions.hpp"
#include "server/leaderboards/EntryList.hpp"
#include "server/leaderboards/Leaderboards.hpp"
#include "server/leaderboards/RedisLeaderboards.hpp"
#include "server/storage/CloudStore.hpp"
#include "server/storage/RememberedRequests.hpp"
#include "server/util/TextRules.hpp"

#include <stdexcept>
#include <thread>

namespace server {
namespace {

namespace operations = protocol::operations;
using protocol::WireFormat;

/// Runs one operation of a service; a storage failure becomes that service's
/// own "other failure".
[[noreturn]] void StorageFailure(ServiceArea area, const std::exception& e) {
    std::string message = std::string("Storage failure: ") + e.what();
    // Economy errors carry a reason besides their kind, so they are built by their own factory;
    // the other areas need only the kind.
    if (area == ServiceArea::Economy) {
        throw BackendError::Economy(EconomyReason::Internal, message);
    }
    throw BackendError(area, ErrorKind::Failure, message);
}

// Catches the two storage exception types and nothing else: a BackendError thrown by the operation
// passes through with its own kind and message. The return type is exactly that of the operation,
// so a lambda returning a reference gives a reference here too. The catch blocks need no return
// because StorageFailure never comes back.
template <typename F>
auto Guard(ServiceArea area, F&& operation) -> decltype(operation()) {
    try {
        return operation();
    } catch (const StorageError& e) {
        StorageFailure(area, e);
    } catch (const DatabaseError& e) {
        StorageFailure(area, e);
    }
}

/// What a batch's posts change in the ranks, held back until it commits.
class PostStaging final : public GroupCommit::Staging {
public:
    explicit PostStaging(Leaderboards& boards) : boards_(boards) {}
    // A mark is the number of posts staged so far, and UndoTo hands it back as the point to
    // unstage from. With a mark of 2 and a third post staged after it, undoing to 2 is meant to
    // take away the third and keep the first two.
    std::size_t Mark() const override { return boards_.StagedCount(); }
    void UndoTo(std::size_t mark) override { boards_.UnstageFrom(mark); }
    void Apply() override { boards_.ApplyStaged(); }
    void Drop() override { boards_.DropStaged(); }

private:
    // Not owned: the leaderboards must outlive this object.
    Leaderboards& boards_;
};

} // namespace

// The signed-in side of a call, made only by Authenticate and SignedIn. Methods take the player
// and session keys from here, never from the request, so a caller can change only its own player's
// data.
struct Backend::Caller {
    Session session;
};

namespace {

using Json = nlohmann::json;

/// The answer of a call that answers nothing.
Json Nothing() { return Json::object(); }

} // namespace

// Runs act at most once for a player's request id and gives a repeat the remembered answer. encode
// turns the result into the JSON that is kept and decode reads it back, so the two must mirror
// each other or a repeat would be answered differently from the first call. The operation's name
// is stored with the answer and handed to Find when the id comes again. If act throws, Remember is
// not reached, so a later repeat tries afresh.
template <typename Act, typename Encode, typename Decode>
auto Backend::Once(const Caller& caller, ServiceArea area, const std::string& requestId, std::string_view operation,
                   Act&& act, Encode&& encode, Decode&& decode) -> decltype(act()) {
    // Without an id nothing is remembered, so sending the same call again acts again.
    if (requestId.empty()) return act();
    if (!RememberedRequests::IsValidId(requestId)) {
        throw BackendError(area, ErrorKind::Validation, "A request id is 1 to 64 letters, digits, '_' or '-'.");
    }
    const std::int64_t player = caller.session.playerKey;
    // The effect and the memory of it are kept together or not at all; the
    // look for an earlier answer is part of it, so that of two arrivals of one
    // request only one acts.
    return storage_->Write([&](Records&) -> decltype(act()) {
        if (std::optional<std::string> answer = remembered_->Find(player, requestId, operation, area)) {
            return decode(Json::parse(*answer));
        }
        // An act without a result cannot be stored in a variable or passed to encode, so this
        // branch calls encode with no argument. With Nothing as the encoder the remembered text is
        // "{}", which is enough to show that the request was done.
        if constexpr (std::is_void_v<decltype(act())>) {
            act();
            remembered_->Remember(player, requestId, operation, encode().dump());
        } else {
            auto result = act();
            remembered_->Remember(player, requestId, operation, encode(result).dump());
            return result;
        }
    });
}

// Posts a score when the ranks are in Redis, in two steps that cannot share one transaction: the
// post is stored in the database with a claim on the request id, then its rank is published and
// the claim replaced by the final answer. A remembered text with a "stored" field is a claim still
// to be finished; one without it is a finished entry. Must run inside Guard, since it throws
// StorageError itself.
LeaderboardEntry Backend::PostToSharedBoards(const Caller& caller, const std::string& board, double score,
                                            const std::string& requestId) {
    const std::int64_t player = caller.session.playerKey;
    if (requestId.empty()) return sharedBoards_->AddScore(player, board, score);
    constexpr ServiceArea area = ServiceArea::Leaderboards;
    if (!RememberedRequests::IsValidId(requestId)) {
        throw BackendError(area, ErrorKind::Validation, "A request id is 1 to 64 letters, digits, '_' or '-'.");
    }
    const std::string_view operation = operations::AddPlayerScore.name;
    // The record and the request's claim in one write: the claim is the
    // stored post, remembered in place of the answer until its rank is in
    // Redis. Of two arrivals at once the second meets the first's claim (its
    // own fails to be remembered, and its write runs again) and acts no more.
    // Run again after a lost connection, a write that was kept finds its claim.
    const Records::PostedOnce posted = storage_->WriteStatement([&](Records& r) {
        return sharedBoards_->StorePostOnce(r, player, board, score, requestId, operation, clock_->BaseNow());
    });
    std::string claim = posted.claim;
    // The id was seen before, so work goes on from what was remembered, not from this call's
    // score. AnswerOf gets the operation too, as Find does in Once.
    if (posted.remembered) {
        claim = RememberedRequests::AnswerOf(*posted.remembered, operation, area);
        const Json text = Json::parse(claim);
        // Already settled: the first answer is returned and nothing is published again.
        if (!text.contains("stored")) return WireFormat::EntryFrom(text);
    } else {
        // Counted only when this call made the claim, so repeats do not add to the count.
        remembered_->CountRemembered();
    }
    // The rank, then the answer in place of the claim: a claim left by a
    // server that stopped between the two is finished by the request's repeat.
    std::optional<StoredPost> post = StoredPost::Parse(Json::parse(claim).at("stored").get<std::string>());
    // A claim that cannot be parsed gives no post to publish. Guard reports this as a failure of
    // the Leaderboards area.
    if (!post) throw StorageError("A remembered post is not one of this backend's.");
    // Reached both by a new post and by a repeat that found an unfinished claim, so one stored
    // post may be published more than once; Publish has to bear that.
    const LeaderboardEntry entry = sharedBoards_->Publish(*post);
    // The claim's text is passed along so that the answer replaces that very claim. A false result
    // means the claim was no longer there to replace.
    if (remembered_->Settle(player, requestId, claim, WireFormat::ToJson(entry).dump())) return entry;
    // Another arrival settled it first: its answer stands.
    if (std::optional<std::string> first = remembered_->Find(player, requestId, operation, area)) {
        const Json text = Json::parse(*first);
        if (!text.contains("stored")) return WireFormat::EntryFrom(text);
    }
    // No settled answer could be read back, so the entry this call published is the best answer at
    // hand.
    return entry;
}

// Gives the lock that a call holds for its whole length. Callers must keep it in a named variable;
// as a temporary it would be released at once.
std::unique_lock<std::shared_mutex> Backend::Serialised() {
    // With shared boards the lock comes back unlocked: other servers work on the same records, and
    // a mutex of this process could not hold them back. The type stays the same, so callers need
    // not know the mode.
    if (sharedBoards_) return std::unique_lock<std::shared_mutex>(mutex_, std::defer_lock);
    return std::unique_lock<std::shared_mutex>(mutex_);
}

// Builds the parts in the order they depend on each other: settings are checked and both
// configuration files loaded before any storage is opened, then come the storage and the services
// that take references to it and to the clock. Any failure throws, so a Backend that exists is
// complete.
Backend::Backend(BackendSettings settings) : settings_(std::move(settings)) {
    if (settings_.sessionSigningKey.empty() || settings_.googlePlayGamesKey.empty() || settings_.appleKey.empty()) {
        throw std::runtime_error("The backend's signing keys must not be empty.");
    }
    // Zero is refused along with negative values, as such a session would be over the moment it
    // began.
    if (settings_.sessionLifetime <= std::chrono::seconds(0)) {
        throw std::runtime_error("The session lifetime must be positive.");
    }
    // Comes first among the parts, because the services below are handed a reference to it.
    clock_ = std::make_unique<ServerClock>(settings_.clockSource, settings_.gameClockSource);
    clock_->Set(settings_.clock);
    LeaderboardConfig boards = LeaderboardConfig::Load(settings_.leaderboardsFile);
    EconomyConfig economy = EconomyConfig::Load(settings_.economyFile);

    std::optional<RedisAddress> ranks;
    if (!settings_.ranksUri.empty()) {
        // A non-empty address that does not parse stops the start, so StorageDescription may later
        // parse the same text without checking.
        ranks = RedisAddress::Parse(settings_.ranksUri);
        if (!ranks) throw std::runtime_error("The ranks' address is redis://HOST:PORT or unix://PATH.");
    }
    if (settings_.databaseUri.empty() != !ranks) {
        // The records of several servers are ranked in one place, never in
        // each server's memory; an embedded file needs no Redis.
        throw std::runtime_error("The records in PostgreSQL and the ranks in Redis go together.");
    }
    // Filled only with PostgreSQL, and read only for the Redis key prefix. Both belong to the same
    // mode, so the prefix never gets an empty id merely because SQLite was chosen.
    std::string gameId;
    if (!settings_.databaseUri.empty()) {
        auto postgres = std::make_unique<PostgresStorage>(PostgresStorageSettings{
            settings_.databaseUri, settings_.databaseConnections, settings_.databaseBusyTimeout});
        gameId = postgres->GameId();
        storage_ = std::move(postgres);
    } else {
        SqliteStorageSettings storage;
        storage.dataDir = settings_.dataDir;
        storage.busyTimeout = settings_.databaseBusyTimeout;
        storage.exclusive = settings_.exclusiveDatabase;
        storage.backgroundCheckpointInterval = settings_.backgroundCheckpointInterval;
        storage_ = std::make_unique<SqliteStorage>(storage);
    }

    accounts_ = std::make_unique<Accounts>(*storage_, *clock_,
                                           AccountSettings{settings_.sessionSigningKey, settings_.sessionLifetime,
                                                           settings_.googlePlayGamesKey, settings_.appleKey,
                                                           // Another server may end a session: its row is read at every call.
                                                           !ranks});
    accounts_->Prune();
    store_ = std::make_unique<CloudStore>(*storage_, *clock_,
                                          StoreLimits{settings_.storeMaxValueBytes, settings_.storeMaxKeysPerCall,
                                                      settings_.storeBurst, settings_.storeRequestsPerSecond});
    if (ranks) {
        RedisRanksSettings redis;
        redis.address = *ranks;
        // Keeps the keys of games sharing one Redis apart: a game id of "g1" gives the prefix
        // "daylily:g1:".
        redis.keyPrefix = "daylily:" + gameId + ":";
        redis.connections = settings_.databaseConnections;
        sharedBoards_ = std::make_unique<RedisLeaderboards>(*storage_, *clock_, std::move(boards), redis);
    } else {
        // boards is moved into one kind of leaderboards or the other, never both, so it must not
        // be used after this branch.
        leaderboards_ = std::make_unique<Leaderboards>(*storage_, *clock_, std::move(boards));
    }
    economy_ = std::make_unique<Economy>(*storage_, *clock_, std::move(economy), settings_.inventoryPageSize);
    functions_ = std::make_unique<CloudFunctions>();
    // A file named in the settings wins. Otherwise a data directory "data" gives
    // "data/analytics.jsonl", and an in-memory database leaves the path empty, so the sink is
    // built without a file.
    std::optional<std::filesystem::path> eventsFile = settings_.analyticsFile;
    if (!eventsFile && settings_.dataDir != SqliteStorage::InMemory) {
        std::filesystem::create_directories(settings_.dataDir); // the SQLite storage made it, PostgreSQL's does not
        eventsFile = std::filesystem::path(settings_.dataDir) / "analytics.jsonl";
    }
    consent_ = std::make_unique<AnalyticsConsent>(*storage_);
    analytics_ = std::make_unique<AnalyticsSink>(eventsFile, settings_.analyticsLimits);
    remembered_ = std::make_unique<RememberedRequests>(*storage_, *clock_, settings_.rememberedRequestLifetime);
    remembered_->Prune();
    // Batched posts exist only with in-memory ranks. The batches are given mutex_ as well, the
    // same lock the other calls take, so code that holds it must not start a batch.
    if (leaderboards_) {
        staging_ = std::make_unique<PostStaging>(*leaderboards_);
        commits_ = std::make_unique<GroupCommit>(*storage_, *staging_, mutex_);
    }
}

Backend::~Backend() {
    // Events acknowledged as recorded are written before the database closes.
    std::lock_guard lock(mutex_);
    // Done by hand while the lock is held and storage_ still exists; left to the members' own
    // destruction, the moment would hang on the order of their declaration.
    analytics_.reset();
}

// Checks a token without the lock when the session is already known, and takes the lock only to
// look it up. The caller must not hold mutex_, which cannot be locked twice by one thread. The
// lock is released again on return.
Backend::Caller Backend::SignedIn(const std::string& token, ServiceArea area) {
    if (std::optional<Session> known = accounts_->KnownSession(token)) return Caller{*known};
    std::lock_guard lock(mutex_);
    return Authenticate(token, area);
}

// Checks a token for a caller that already holds whatever lock its mode needs. Only the area of a
// BackendError is changed; its kind and message are kept. Storage errors are left for the Guard
// around the call.
Backend::Caller Backend::Authenticate(const std::string& token, ServiceArea area) {
    try {
        return Caller{accounts_->Authenticate(token)};
    } catch (const BackendError& e) {
        // Reported by the service called, so its callers see one error family.
        throw BackendError(area, e.Kind(), e.what());
    }
}

// --- Authentication ----------------------------------------------------------

SignInResult Backend::SignInAnonymously(const std::optional<std::string>& resumeToken) {
    auto lock = Serialised();
    return Guard(ServiceArea::Authentication, [&] { return accounts_->SignInAnonymously(resumeToken); });
}

SignInResult Backend::SignInWithProvider(IdentityProvider provider, const std::string& credential) {
    auto lock = Serialised();
    return Guard(ServiceArea::Authentication, [&] { return accounts_->SignInWithProvider(provider, credential); });
}

void Backend::LinkProvider(const std::string& token, IdentityProvider provider, const std::string& credential) {
    auto lock = Serialised();
    Guard(ServiceArea::Authentication, [&] {
        // Authenticate runs inside Guard here and in the calls below, because checking a token may
        // read the database, and a failure there should be reported as this service's own.
        Caller caller = Authenticate(token, ServiceArea::Authentication);
        accounts_->Link(caller.session, provider, credential);
    });
}

PlayerInfo Backend::GetPlayerInfo(const std::string& token) {
    auto lock = Serialised();
    return Guard(ServiceArea::Authentication, [&] {
        Caller caller = Authenticate(token, ServiceArea::Authentication);
        return accounts_->Info(caller.session);
    });
}

// Stores the name once per request id, then brings the leaderboards up to date. In-memory ranks
// are told within the act, so a repeat leaves them alone; shared ranks are told after Once, on a
// repeat too, which also finishes an update that was cut short after the name was stored.
std::string Backend::UpdateDisplayName(const std::string& token, const std::string& name,
                                       const std::string& requestId) {
    auto lock = Serialised();
    return Guard(ServiceArea::Authentication, [&] {
        Caller caller = Authenticate(token, ServiceArea::Authentication);
        std::string stored = Once(
            caller, ServiceArea::Authentication, requestId, operations::UpdatePlayerName.name,
            [&] {
                std::string stored = accounts_->UpdateDisplayName(caller.session, name);
                if (leaderboards_) leaderboards_->OnDisplayNameChanged(caller.session.playerKey, caller.session.playerId, stored);
                return stored;
            },
            [](const std::string& stored) { return Json{{"displayName", stored}}; },
            [](const Json& j) { return WireFormat::String(j, "displayName"); });
        if (sharedBoards_) {
            // Once the name is stored, the boards of every server show it: the
            // name as stored now (a repeat of an older request must not bring
            // back an older one), also when the request's answer was remembered.
            const PlayerInfo now = accounts_->Info(caller.session);
            sharedBoards_->OnDisplayNameChanged(caller.session.playerKey, now.playerId,
                                                now.displayName.value_or(stored));
        }
        // The answer belongs to this request, even if the name has changed since. If one request
        // set "Ann" and a later one "Bea", a repeat of the first is answered "Ann" while the
        // shared boards are given "Bea".
        return stored;
    });
}

void Backend::SignOut(const std::string& token) {
    auto lock = Serialised();
    Guard(ServiceArea::Authentication, [&] {
        Caller caller = Authenticate(token, ServiceArea::Authentication);
        accounts_->SignOut(caller.session);
        // Reached only when the sign-out succeeded: if it throws, the session's analytics are left
        // as they were.
        analytics_->EndSession(caller.session.sessionId);
    });
}

// --- Cloud save ----------------------------------------------------------------

void Backend::SaveData(const std::string& token, const std::map<std::string, std::string>& entries,
                       const std::string& requestId) {
    auto lock = Serialised();
    Guard(ServiceArea::CloudSave, [&] {
        Caller caller = Authenticate(token, ServiceArea::CloudSave);
        // A repeat decodes to nothing and leaves the store alone, so it cannot bring back old
        // data. If request "a" saved level 3 and another call then saved level 4, a late repeat of
        // "a" leaves level 4 in place.
        Once(
            caller, ServiceArea::CloudSave, requestId, operations::Save.name,
            [&] { store_->Save(caller.session.playerKey, StoreAccess::Private, entries); }, Nothing,
            [](const Json&) {});
    });
}

void Backend::SavePublicData(const std::string& token, const std::map<std::string, std::string>& entries,
                             const std::string& requestId) {
    auto lock = Serialised();
    Guard(ServiceArea::CloudSave, [&] {
        Caller caller = Authenticate(token, ServiceArea::CloudSave);
        // Works as SaveData does, but on the public values, the ones LoadPublicData reads for any
        // signed-in player.
        Once(
            caller, ServiceArea::CloudSave, requestId, operations::SavePublic.name,
            [&] { store_->Save(caller.session.playerKey, StoreAccess::Public, entries); }, Nothing,
            [](const Json&) {});
    });
}

std::map<std::string, std::string> Backend::LoadData(const std::string& token, const std::vector<std::string>& keys) {
    auto lock = Serialised();
    return Guard(ServiceArea::CloudSave, [&] {
        Caller caller = Authenticate(token, ServiceArea::CloudSave);
        // The first key is the reader and the second the owner of the data. Private data is read
        // only with both the same.
        return store_->Load(caller.session.playerKey, caller.session.playerKey, StoreAccess::Private, keys);
    });
}

std::map<std::string, std::string> Backend::LoadPublicData(const std::string& token, const std::string& playerId,
                                                           const std::vector<std::string>& keys) {
    auto lock = Serialised();
    return Guard(ServiceArea::CloudSave, [&] {
        Caller caller = Authenticate(token, ServiceArea::CloudSave);
        if (!TextRules::IsIdentifier(playerId, 64)) {
            throw BackendError(ServiceArea::CloudSave, ErrorKind::Validation, "A player id is 1 to 64 letters or digits.");
        }
        // Players are named to each other by their public id; the store works with the internal
        // key, so the id is translated first.
        std::optional<std::int64_t> owner = accounts_->PlayerKeyOf(playerId);
        if (!owner) {
            // An unknown player is answered like one who has saved nothing, not with an error. The
            // read checks still run for the caller and its keys, so such a call does not get round
            // them.
            store_->CheckRead(caller.session.playerKey, keys);
            return std::map<std::string, std::string>{};
        }
        return store_->Load(caller.session.playerKey, *owner, StoreAccess::Public, keys);
    });
}

void Backend::DeleteData(const std::string& token, const std::string& key, const std::string& requestId) {
    auto lock = Serialised();
    Guard(ServiceArea::CloudSave, [&] {
        Caller caller = Authenticate(token, ServiceArea::CloudSave);
        Once(
            caller, ServiceArea::CloudSave, requestId, operations::Delete.name,
            [&] { store_->Delete(caller.session.playerKey, StoreAccess::Private, key); }, Nothing,
            [](const Json&) {});
    });
}

// --- Leaderboards ----------------------------------------------------------------

LeaderboardEntry Backend::AddPlayerScore(const std::string& token, const std::string& board, double score,
                                         const std::string& requestId) {
    // With shared boards each post is written on its own, with no batch and no lock of this
    // process.
    if (sharedBoards_) {
        return Guard(ServiceArea::Leaderboards, [&] {
            Caller caller = Authenticate(token, ServiceArea::Leaderboards);
            return PostToSharedBoards(caller, board, score, requestId);
        });
    }
    return Guard(ServiceArea::Leaderboards, [&] {
        // Done before anything takes mutex_, as SignedIn may lock it for itself.
        const Caller caller = SignedIn(token, ServiceArea::Leaderboards);
        // A period not loaded yet loads before the post joins a batch, so the
        // batch never waits for it (without a connection to spare, the batch
        // loads it).
        if (storage_->CanReadAside() && leaderboards_->PeriodToLoad(board, std::nullopt)) {
            // The test above ran without the lock, so LoadPeriodOutsideLock asks again under it,
            // in case another call has loaded the period meanwhile. The lock must end with this
            // block, because the batch below uses the same mutex.
            std::unique_lock lock(mutex_);
            LoadPeriodOutsideLock(lock, board, std::nullopt);
        }
        // In a batch with the posts of other callers: one commit for all,
        // answered once it is done.
        LeaderboardEntry posted;
        // The lambda only stages: StagePost writes through the batch's records and holds the rank
        // change back until the commit. For a remembered request id Once decodes the earlier entry
        // and nothing is staged. posted is read only after Run returns, and a failure thrown by
        // Run keeps it from being returned at all.
        commits_->Run([&](Records& records) {
            posted = Once(
                caller, ServiceArea::Leaderboards, requestId, operations::AddPlayerScore.name,
                [&] { return leaderboards_->StagePost(records, caller.session.playerKey, board, score); },
                [](const LeaderboardEntry& e) { return WireFormat::ToJson(e); },
                [](const Json& j) { return WireFormat::EntryFrom(j); });
        });
        return posted;
    });
}

// Tries the quickest route first: with in-memory ranks, a known session and a period that can be
// read at once need no exclusive lock. Anything else falls through to the locked route, which
// checks the token fully and loads the period if needed.
LeaderboardEntry Backend::GetPlayerScore(const std::string& token, const std::string& board,
                                         std::optional<TimePoint> periodAt) {
    if (sharedBoards_) {
        return Guard(ServiceArea::Leaderboards, [&] {
            Caller caller = Authenticate(token, ServiceArea::Leaderboards);
            return sharedBoards_->GetPlayerScore(caller.session.playerKey, board, periodAt);
        });
    }
    if (std::optional<Session> known = accounts_->KnownSession(token)) {
        // An empty result means only that the quick route could not answer, not that the player
        // has no score; the locked route decides that.
        if (auto entry = leaderboards_->TryGetPlayerScore(known->playerKey, board, periodAt)) return *entry;
    }
    std::unique_lock lock(mutex_);
    return Guard(ServiceArea::Leaderboards, [&] {
        Caller caller = Authenticate(token, ServiceArea::Leaderboards);
        // Comes after the token check, so that a refused token loads no period. The lock may be
        // released inside but is held again on return, and the read follows with no gap in which
        // the period could be dropped.
        LoadPeriodOutsideLock(lock, board, periodAt);
        return leaderboards_->GetPlayerScore(caller.session.playerKey, board, periodAt);
    });
}

LeaderboardPage Backend::GetScores(const std::string& token, const std::string& board, std::int64_t offset,
                                   std::int64_t limit, std::optional<TimePoint> periodAt) {
    EntryList list;
    WriteScores(token, board, offset, limit, periodAt, list);
    // The offset and limit are those asked for, not what was found: a request for 10 entries that
    // finds 4 still says 10, and the number found is the length of the list.
    return LeaderboardPage{offset, limit, list.total, std::move(list.entries)};
}

std::vector<LeaderboardEntry> Backend::GetPlayerRange(const std::string& token, const std::string& board,
                                                      std::int64_t rangeLimit, std::optional<TimePoint> periodAt) {
    EntryList list;
    WritePlayerRange(token, board, rangeLimit, periodAt, list);
    // The move is needed: a member of a local object is not moved by a plain return, and the whole
    // list would be copied.
    return std::move(list.entries);
}

namespace {

/// Entries read from Redis, given to a sink as the in-memory ranks give theirs.
void WriteEntries(const std::vector<LeaderboardEntry>& entries, LeaderboardSink& sink) {
    for (const LeaderboardEntry& e : entries) {
        // The name is passed as a view into the entry's own string, so a sink that keeps it beyond
        // the life of the entries must copy it. A player without a name gives an empty optional,
        // not an empty string.
        sink.Add(LeaderboardEntryView{e.playerId,
                                      e.playerName ? std::optional<std::string_view>(*e.playerName) : std::nullopt,
                                      e.rank, e.score, e.updatedAt});
    }
}

} // namespace

// Writes one page of a board into the sink by the same routes as GetPlayerScore. On the locked
// route the sink is filled while mutex_ is held, so it must not call back into the backend, and a
// slow sink holds up other calls.
void Backend::WriteScores(const std::string& token, const std::string& board, std::int64_t offset, std::int64_t limit,
                          std::optional<TimePoint> periodAt, LeaderboardSink& sink) {
    if (sharedBoards_) {
        Guard(ServiceArea::Leaderboards, [&] {
            Authenticate(token, ServiceArea::Leaderboards);
            const LeaderboardPage page = sharedBoards_->GetScores(board, offset, limit, periodAt);
            // The total goes first, so a sink knows it before the entries arrive.
            sink.Total(page.total);
            WriteEntries(page.results, sink);
        });
        // Must not fall through: leaderboards_ is null in this mode.
        return;
    }
    // The locked route below writes to the same sink, so a quick try that returns false must have
    // written nothing to it; otherwise entries would appear twice.
    if (accounts_->KnownSession(token) && leaderboards_->TryWriteScores(board, offset, limit, periodAt, sink)) return;
    std::unique_lock lock(mutex_);
    Guard(ServiceArea::Leaderboards, [&] {
        Authenticate(token, ServiceArea::Leaderboards);
        LoadPeriodOutsideLock(lock, board, periodAt);
        leaderboards_->WriteScores(board, offset, limit, periodAt, sink);
    });
}

void Backend::WritePlayerRange(const std::string& token, const std::string& board, std::int64_t rangeLimit,
                               std::optional<TimePoint> periodAt, LeaderboardSink& sink) {
    if (sharedBoards_) {
        Guard(ServiceArea::Leaderboards, [&] {
            Caller caller = Authenticate(token, ServiceArea::Leaderboards);
            // The list returned from Redis is a temporary that lives until WriteEntries is done,
            // long enough for the views taken from it.
            WriteEntries(sharedBoards_->GetPlayerRange(caller.session.playerKey, board, rangeLimit, periodAt), sink);
        });
        return;
    }
    if (std::optional<Session> known = accounts_->KnownSession(token)) {
        if (leaderboards_->TryWritePlayerRange(known->playerKey, board, rangeLimit, periodAt, sink)) return;
    }
    std::unique_lock lock(mutex_);
    Guard(ServiceArea::Leaderboards, [&] {
        Caller caller = Authenticate(token, ServiceArea::Leaderboards);
        LoadPeriodOutsideLock(lock, board, periodAt);
        leaderboards_->WritePlayerRange(caller.session.playerKey, board, rangeLimit, periodAt, sink);
    });
}

LeaderboardPeriod Backend::GetPeriod(const std::string& token, const std::string& board,
                                     std::optional<TimePoint> periodAt) {
    auto lock = Serialised();
    return Guard(ServiceArea::Leaderboards, [&] {
        Authenticate(token, ServiceArea::Leaderboards);
        return sharedBoards_ ? sharedBoards_->Period(board, periodAt) : leaderboards_->Period(board, periodAt);
    });
}

// Reads a period from the database while other calls go on, then installs it under the lock. Call
// it with the lock held and with in-memory ranks; it returns or throws with the lock held again.
// Since the lock may have been released in between, the caller must not rely on anything it read
// before the call.
void Backend::LoadPeriodOutsideLock(std::unique_lock<std::shared_mutex>& lock, const std::string& board,
                                    std::optional<TimePoint> periodAt) {
    // Without a connection to spare the call loads the period itself, under the lock.
    if (!storage_->CanReadAside()) return;
    // Asks anew after each wait, because a wake-up may be for another period, for a load that
    // failed, or for no reason at all.
    for (;;) {
        std::optional<Leaderboards::StateKey> key = leaderboards_->PeriodToLoad(board, periodAt);
        if (!key) return;
        if (loadingPeriods_.contains(*key)) {
            periodLoaded_.wait(lock); // another call is loading it
            continue;
        }
        // The mark is set before the lock is released, so a second call that needs the same period
        // waits and does not read it too.
        loadingPeriods_.insert(*key);
        lock.unlock();
        Leaderboards::LoadedPeriod loaded;
        std::exception_ptr failure;
        try {
            storage_->ReadAside([&](Records& r) {
                loaded = leaderboards_->ReadPeriod(r, *key);
                // Runs after the read and before the install, without mutex_, so a hook that
                // blocks here keeps the load open while other calls proceed.
                if (settings_.periodLoadHook) settings_.periodLoadHook(key->first);
            });
        } catch (...) {
            // Held back rather than let out at once: the mark must first be removed under the lock
            // and the waiters woken, or calls for this period would wait for good.
            failure = std::current_exception();
        }
        lock.lock();
        loadingPeriods_.erase(*key);
        if (!failure) leaderboards_->Install(*key, std::move(loaded));
        // Wakes the waiters after a failure as well. They then find no mark and a period still to
        // load, and one of them tries for itself; only the call whose read failed gets the
        // exception.
        periodLoaded_.notify_all();
        if (failure) std::rethrow_exception(failure);
        return;
    }
}

// --- Cloud functions ----------------------------------------------------------

nlohmann::json Backend::CallFunction(const std::string& token, const std::string& name, const nlohmann::json& args) {
    auto lock = Serialised();
    return Guard(ServiceArea::CloudCode, [&] {
        Caller caller = Authenticate(token, ServiceArea::CloudCode);
        // The function learns the player's public id and the server's time, but not the session or
        // its token. With the embedded database it runs under the lock, so a long function holds
        // up other calls.
        return functions_->Call(FunctionContext{caller.session.playerId, clock_->Now()}, name, args);
    });
}

// --- Economy -------------------------------------------------------------------

const EconomyConfig& Backend::GetEconomyConfiguration(const std::string& token) {
    auto lock = Serialised();
    // The return type must be written out: a lambda would otherwise return a copy, and the
    // reference handed to the caller would point to a destroyed object. The reference is used
    // after the lock is gone, so it relies on the configuration staying unchanged while the
    // backend lives.
    return Guard(ServiceArea::Economy, [&]() -> const EconomyConfig& {
        Authenticate(token, ServiceArea::Economy);
        return economy_->Config();
    });
}

std::vector<CurrencyBalance> Backend::GetBalances(const std::string& token) {
    auto lock = Serialised();
    return Guard(ServiceArea::Economy, [&] {
        Caller caller = Authenticate(token, ServiceArea::Economy);
        return economy_->GetBalances(caller.session.playerKey);
    });
}

CurrencyBalance Backend::SetBalance(const std::string& token, const std::string& currencyId, std::int64_t balance,
                                    std::optional<std::int64_t> expected, const std::string& requestId) {
    auto lock = Serialised();
    return Guard(ServiceArea::Economy, [&] {
        Caller caller = Authenticate(token, ServiceArea::Economy);
        // A repeat is answered with the balance of the first call and sets nothing. If request "a"
        // set 50 and the balance has since become 80, repeating "a" answers 50 and leaves 80.
        return Once(
            caller, ServiceArea::Economy, requestId, operations::SetBalance.name,
            [&] { return economy_->SetBalance(caller.session.playerKey, currencyId, balance, expected); },
            [](const CurrencyBalance& b) { return WireFormat::ToJson(b); },
            [](const Json& j) { return WireFormat::BalanceFrom(j); });
    });
}

InventoryPage Backend::GetInventory(const std::string& token, const std::optional<std::string>& after, int limit) {
    auto lock = Serialised();
    return Guard(ServiceArea::Economy, [&] {
        Caller caller = Authenticate(token, ServiceArea::Economy);
        return economy_->GetInventory(caller.session.playerKey, after, limit);
    });
}

InventoryInstance Backend::AddInventoryItem(const std::string& token, const std::string& itemId,
                                            const std::optional<std::string>& instanceId,
                                            const std::string& requestId) {
    auto lock = Serialised();
    return Guard(ServiceArea::Economy, [&] {
        Caller caller = Authenticate(token, ServiceArea::Economy);
        // A repeat gets back the instance that the first call added, so a lost answer does not
        // lead to a second item.
        return Once(
            caller, ServiceArea::Economy, requestId, operations::AddInventoryItem.name,
            [&] { return economy_->AddInventoryItem(caller.session.playerKey, itemId, instanceId); },
            [](const InventoryInstance& i) { return WireFormat::ToJson(i); },
            [](const Json& j) { return WireFormat::InstanceFrom(j); });
    });
}

void Backend::DeleteInventoryItem(const std::string& token, const std::string& instanceId,
                                  const std::string& requestId) {
    auto lock = Serialised();
    Guard(ServiceArea::Economy, [&] {
        Caller caller = Authenticate(token, ServiceArea::Economy);
        // A repeat succeeds without looking for the instance, which the first call has already
        // deleted.
        Once(
            caller, ServiceArea::Economy, requestId, operations::DeleteInventoryItem.name,
            [&] { economy_->DeleteInventoryItem(caller.session.playerKey, instanceId); }, Nothing,
            [](const Json&) {});
    });
}

PurchaseResult Backend::MakeVirtualPurchase(const std::string& token, const std::string& purchaseId,
                                            const std::string& requestId) {
    auto lock = Serialised();
    return Guard(ServiceArea::Economy, [&] {
        Caller caller = Authenticate(token, ServiceArea::Economy);
        // Cost and reward are booked inside Once's write, together with the remembered result, so
        // a client that lost the answer can ask again with the same id without paying twice.
        return Once(
            caller, ServiceArea::Economy, requestId, operations::MakeVirtualPurchase.name,
            [&] { return economy_->MakeVirtualPurchase(caller.session.playerKey, purchaseId); },
            [](const PurchaseResult& r) { return WireFormat::ToJson(r); },
            [](const Json& j) { return WireFormat::PurchaseResultFrom(j); });
    });
}

// --- Analytics ---------------------------------------------------------------------

void Backend::StartDataCollection(const std::string& token) {
    auto lock = Serialised();
    Guard(ServiceArea::Analytics, [&] {
        Caller caller = Authenticate(token, ServiceArea::Analytics);
        // Kept by player rather than by session, so it also covers the player's other sessions.
        consent_->Give(caller.session.playerKey);
    });
}

bool Backend::RecordEvent(const std::string& token, const std::string& name, const nlohmann::json& parameters) {
    auto lock = Serialised();
    return Guard(ServiceArea::Analytics, [&] {
        Caller caller = Authenticate(token, ServiceArea::Analytics);
        // Consent is looked up anew for each event and passed to the sink with it, so giving it
        // takes effect from the next event. The time is the server's, not one sent by the client.
        return analytics_->Record(caller.session.sessionId, caller.session.playerId, name, parameters, clock_->Now(),
                                  consent_->Given(caller.session.playerKey));
    });
}

std::size_t Backend::FlushEvents(const std::string& token) {
    auto lock = Serialised();
    return Guard(ServiceArea::Analytics, [&] {
        Caller caller = Authenticate(token, ServiceArea::Analytics);
        // Flushes the events of the caller's own session only.
        return analytics_->Flush(caller.session.sessionId);
    });
}

// --- Operator ------------------------------------------------------------------------

std::string Backend::StorageDescription() const {
    std::string text = storage_->Description();
    // Parsing cannot fail here, as the constructor refused any address that does not parse.
    if (sharedBoards_) text += ", ranks in Redis at " + RedisAddress::Parse(settings_.ranksUri)->ToString();
    return text;
}

// Copies the database while the server keeps answering. Has no token and no Guard: it is meant for
// the operator, and a storage error reaches the caller as it was thrown.
std::uintmax_t Backend::BackupTo(const std::filesystem::path& file) {
    std::unique_lock lock(mutex_);
    // The storage calls this function between parts of the copy. It lets go of the lock, yields so
    // that waiting calls get a chance to take it, and locks again before the copy goes on, so the
    // storage must be in a state that other calls can use whenever it calls.
    return storage_->BackupTo(file, [&] {
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
    });
}

} // namespace server
