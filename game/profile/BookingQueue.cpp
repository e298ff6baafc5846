/*
 * Stores bookings and moves them through their steps one at a time. Awake claims the process
 * instance, loads the file and starts Pump, which waits until Next yields a booking and then
 * awaits Send on it. Add and Send change bookings_ first and rewrite the file afterwards. A
 * booking stays in that list while it is being sent, so Settle still sees it; in return, a live
 * entry in holds_ makes Next yield nothing. waiting_ and waitingPlayer_ carry a failed attempt
 * from Send to WaitingForServer.
 */
#include "game/profile/BookingQueue.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ProcessSingleton.hpp"
#include "engine/core/Waits.hpp"
#include "engine/util/AtomicFile.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/account/Retry.hpp"
#include "services/Services.hpp"
#include "services/cloudsave/CloudSaveException.hpp"
#include "services/core/RequestId.hpp"
#include "services/economy/EconomyException.hpp"
#include "services/leaderboards/LeaderboardsException.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace game {
namespace {

using engine::Log;

constexpr const char* kDeviceKey = "BookingDevice";
/// The longest wait between two attempts once a step's first round is over.
constexpr int kMaxWaitMilliseconds = 10000;

// An empty string means nobody is signed in, or there are no services to ask; callers test for
// that instead of catching an error.
std::string SignedInPlayer() {
    if (!services::Services::HasSuite()) return {};
    services::AuthenticationService& auth = services::Services::Suite().Authentication();
    return auth.IsSignedIn() ? auth.PlayerId() : std::string();
}

bool Overlap(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (const std::string& x : a) {
        if (std::find(b.begin(), b.end(), x) != b.end()) return true;
    }
    return false;
}

/// A failure no further attempt can mend: the service refuses the request
/// itself. Everything else (no answer, a busy or failing service, another
/// player signed in) is tried again.
bool Hopeless(const std::exception_ptr& failure) {
    using Reason = services::EconomyExceptionReason;
    try {
        std::rethrow_exception(failure);
    } catch (const services::CloudSaveValidationException&) {
        return true;
    } catch (const services::EconomyException& e) {
        // Only these three reasons are worth another attempt; a reason added to the enum later
        // falls to the default and drops the booking. The leaderboards branch below works the
        // other way round: two reasons are final and the rest are retried.
        switch (e.Reason()) {
        case Reason::Unknown:
        case Reason::RateLimited:
        case Reason::Conflict: return false;
        default: return true;
        }
    } catch (const services::LeaderboardsException& e) {
        return e.Reason() == services::LeaderboardsErrorReason::LeaderboardNotFound ||
               e.Reason() == services::LeaderboardsErrorReason::Validation;
    } catch (...) {
        return false;
    }
}

} // namespace

std::string BookingQueue::TypeName() const { return engine::RegisteredTypeName(*this); }

BookingQueue& BookingQueue::Ensure() {
    if (BookingQueue* queue = Instance()) return *queue;
    return *engine::GameObject::Create("BookingQueue")->AddComponent<BookingQueue>();
}

void BookingQueue::Awake() {
    // A second copy must leave here, before it reads the file or starts a pump, or the same
    // bookings would be sent twice.
    if (!engine::ClaimProcessInstance(*this, instance_)) return;
    Read();
    engine::FireAndForget(Pump(), "Sending the bookings");
}

void BookingQueue::OnDestroy() {
    // A copy that lost the claim is destroyed too, and must not clear the reference to the real
    // instance.
    if (instance_.Get() == this) instance_.Reset();
}

// ---- The file -------------------------------------------------------------------

void BookingQueue::Read() {
    if (!file_) return;
    std::error_code ec;
    if (!std::filesystem::exists(*file_, ec)) return;
    std::ifstream in(*file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json stored;
    try {
        stored = nlohmann::json::parse(text.str());
        // A file that parses but has the wrong shape is thrown into the same handler as a syntax
        // error, so both are set aside the same way.
        if (!stored.is_object() || !stored.contains("bookings") || !stored.at("bookings").is_array()) {
            throw std::runtime_error("no list of bookings");
        }
    } catch (const std::exception& e) {
        // Kept beside, never deleted: what it holds may still be read by hand.
        std::filesystem::path aside = *file_;
        aside += ".unreadable";
        std::filesystem::rename(*file_, aside, ec);
        Log::Error("The bookings file could not be read ({0}); it is kept as {1}.", e.what(), aside.string());
        return;
    }
    for (const nlohmann::json& entry : stored.at("bookings")) {
        // An entry that gives no booking is kept as raw JSON, so the next Write does not erase it
        // from the file. It is never sent.
        if (std::unique_ptr<Booking> booking = Booking::FromJson(entry)) {
            bookings_.push_back(std::move(booking));
        } else {
            unreadable_.push_back(entry);
        }
    }
    if (!bookings_.empty()) Log::Info("{0} booking(s) wait to reach the server.", bookings_.size());
}

bool BookingQueue::Write() {
    if (!file_) return true;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& booking : bookings_) list.push_back(booking->ToJson());
    for (const nlohmann::json& entry : unreadable_) list.push_back(entry);
    const nlohmann::json stored = {{"version", 1}, {"bookings", std::move(list)}};
    // The returned text is the error; an empty one means the file was written.
    const std::string error = engine::WriteFileAtomically(*file_, stored.dump());
    if (!error.empty()) {
        Log::Error("The bookings could not be kept on this device: {0}", error);
        return false;
    }
    return true;
}

// ---- Adding and asking -------------------------------------------------------------

bool BookingQueue::Add(std::unique_ptr<Booking> booking) {
    std::vector<std::unique_ptr<Booking>> one;
    one.push_back(std::move(booking));
    return Add(std::move(one));
}

bool BookingQueue::Add(std::vector<std::unique_ptr<Booking>> bookings) {
    const std::string player = SignedInPlayer();
    if (player.empty()) {
        Log::Error("Nothing can be booked while nobody is signed in.");
        return false;
    }
    const std::size_t before = bookings_.size();
    for (auto& booking : bookings) {
        if (!booking) continue;
        // An id the caller has set is kept, so a DeviceRequestId stays the same however often it
        // is booked; only a booking without one gets a fresh id.
        if (booking->id.empty()) booking->id = services::NewRequestId();
        booking->player = player;
        bookings_.push_back(std::move(booking));
    }
    if (!Write()) {
        // The new bookings sit at the end, so cutting back to the old size removes exactly those:
        // with 3 waiting and 2 added, a failed write leaves the first 3. Nothing can run in
        // between, as this method never suspends.
        bookings_.resize(before);
        return false;
    }
    return true;
}

bool BookingQueue::WaitingForServer() const {
    const std::string player = SignedInPlayer();
    // The flag belongs to the player whose attempt failed; after a change of player it says
    // nothing about the new one.
    if (!waiting_ || player.empty() || player != waitingPlayer_) return false;
    return std::any_of(bookings_.begin(), bookings_.end(), [&](const auto& b) { return b->player == player; });
}

bool BookingQueue::IsPending(const std::string& bookingId) const {
    return std::any_of(bookings_.begin(), bookings_.end(), [&](const auto& b) { return b->id == bookingId; });
}

bool BookingQueue::HasTag(const std::string& tag) const {
    const std::string player = SignedInPlayer();
    return std::any_of(bookings_.begin(), bookings_.end(), [&](const auto& b) {
        return b->player == player && std::find(b->tags.begin(), b->tags.end(), tag) != b->tags.end();
    });
}

std::int64_t BookingQueue::PendingCurrencyChange(const std::string& currencyId) const {
    const std::string player = SignedInPlayer();
    std::int64_t change = 0;
    for (const auto& booking : bookings_) {
        if (booking->player == player) change += booking->CurrencyChange(currencyId);
    }
    return change;
}

bool BookingQueue::TouchesWaiting(const std::vector<std::string>& resources) const {
    const std::string player = SignedInPlayer();
    return std::any_of(bookings_.begin(), bookings_.end(),
                       [&](const auto& b) { return b->player == player && Overlap(b->Touches(), resources); });
}

engine::Task<std::shared_ptr<BookingQueue::Hold>> BookingQueue::Settle(std::vector<std::string> resources) {
    // Made if need be: a queue of a run before this one is read from its file.
    if (engine::Engine::TryInstance()) Ensure();
    for (;;) {
        // Looked up anew after each frame, since the queue may be destroyed while this coroutine
        // is suspended.
        BookingQueue* queue = Instance();
        // This test comes before the one for a waiting server, so a failing booking does not turn
        // away a reader whose resources no booking touches.
        if (!queue || !queue->TouchesWaiting(resources)) {
            auto hold = std::make_shared<Hold>(Hold{std::move(resources)});
            if (queue) {
                std::erase_if(queue->holds_, [](const std::weak_ptr<Hold>& h) { return h.expired(); });
                // The queue keeps only a weak reference: the hold ends when the reader lets go of
                // its last pointer, with no call to release it. Expired entries are swept whenever
                // a new hold is given.
                queue->holds_.push_back(hold);
            }
            co_return hold;
        }
        if (queue->WaitingForServer()) co_return nullptr;
        co_await engine::NextFrame();
    }
}

bool BookingQueue::Held(const Booking& booking) const {
    const std::vector<std::string> touched = booking.Touches();
    for (const std::weak_ptr<Hold>& weak : holds_) {
        if (std::shared_ptr<Hold> hold = weak.lock(); hold && Overlap(hold->resources, touched)) return true;
    }
    return false;
}

std::string BookingQueue::DeviceRequestId(std::string_view what) {
    std::string device = engine::PlayerPrefs::GetString(kDeviceKey, "");
    if (device.empty()) {
        device = services::NewRequestId().substr(0, 16);
        engine::PlayerPrefs::SetString(kDeviceKey, device);
        // Saved at once, so that a restart finds the same device id and builds the same request
        // ids.
        engine::PlayerPrefs::Save();
    }
    std::string id = "d" + device + "-";
    for (char c : what) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_';
        // Anything but ASCII letters, digits, '-' and '_' becomes '_': "level 7" ends the id as
        // "level_7".
        id.push_back(plain ? c : '_');
    }
    if (id.size() > 64) {
        // Too long for an id: the rest is kept as its hash, so two ids still differ.
        std::uint64_t hash = 1469598103934665603ull;
        for (char c : id) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        // 47 characters, a dash and 16 hex digits make exactly 64. The hash is taken over the
        // whole id before the cut, so it also covers the part that is lost.
        id = id.substr(0, 47) + fmt::format("-{0:016x}", hash);
    }
    return id;
}

// ---- Sending ----------------------------------------------------------------------

Booking* BookingQueue::Next() const {
    const std::string player = SignedInPlayer();
    if (player.empty()) return nullptr;
    for (const auto& booking : bookings_) {
        // Another player's booking is passed over and blocks nothing; it stays listed until that
        // player signs in again.
        if (booking->player != player) continue;
        // In order: a booking held back holds back those after it.
        if (!booking->Ready() || Held(*booking)) return nullptr;
        return booking.get();
    }
    return nullptr;
}

engine::Task<void> BookingQueue::Pump() {
    for (;;) {
        Booking* next = nullptr;
        if (!(next = Next())) {
            // The predicate stores what it finds in `next`, which lives in the coroutine's frame
            // and so outlasts the wait.
            engine::WaitUntil ready([this, &next] { return (next = Next()) != nullptr; });
            co_await ready;
        }
        engine::Task<void> sending = Send(*next);
        co_await sending;
    }
}

void BookingQueue::Remove(const Booking& booking) {
    // Matched by address, which holds because the list owns pointers: Add may grow the vector
    // during a send without moving the booking. The booking is destroyed here, so no caller may
    // use its reference afterwards.
    std::erase_if(bookings_, [&](const auto& b) { return b.get() == &booking; });
}

engine::Task<void> BookingQueue::Send(Booking& booking) {
    const PlayerBinding player = PlayerBinding::Current();
    const BookingContext context(player);
    const std::string what = booking.Describe();
    Booking* const target = &booking;
    std::function<engine::Task<bool>()> attempt = [target, context] { return target->Step(context); };
    for (;;) {
        // Empty means no attempt has succeeded yet, false means a step succeeded and more follow,
        // true means the whole booking is through.
        std::optional<bool> through;
        bool failed = false;
        // Asked again for each step; a step without a first round goes straight to the unlimited
        // attempts below.
        if (std::optional<RetryPolicy> first = booking.FirstRound()) {
            first->player = player;
            first->onFailure = [this, player](const std::exception_ptr&) {
                waiting_ = true;
                waitingPlayer_ = player.PlayerId();
            };
            first->hopeless = Hopeless;
            try {
                engine::Task<RetryResult<bool>> round = RunWithRetry<bool>(*first, attempt);
                RetryResult<bool> result = co_await round;
                // The booking stays in the list with the progress it has made, and Pump looks for
                // one of the new player's.
                if (result.end == RetryEnd::PlayerChanged) co_return;
                if (result.end == RetryEnd::Stopped) {
                    Log::Error("{0} was refused by the server and is dropped: {1}", what, result.failure);
                    Remove(booking);
                    Write();
                    co_return;
                }
                through = result.value;
                // Tests whether there is a value, not what it is: a step that succeeded with false
                // has not failed.
                failed = !through;
            } catch (const std::exception& e) {
                // A failure the rules do not retry: the queue does.
                failed = true;
                waiting_ = true;
                waitingPlayer_ = player.PlayerId();
                Log::Warning("{0} is kept on this device and sent again: {1}", what, e.what());
            }
        }
        if (!through) {
            RetryPolicy again{RetryPolicy::Unlimited, 1000, CountedFailures::Any,
                              {"", "{2} is kept on this device and sent again: {1}", ""}, what, what, player};
            if (failed) again.lines.failure = "{2} is still kept on this device: {1}";
            // After a first round that failed, the next attempt waits as a second one would.
            const int offset = failed ? 1 : 0;
            again.delayAfter = [offset](int failures) {
                const int n = std::min(failures + offset, 5);
                // Doubles from one second up to the limit: failures 1 to 5 give 1000, 2000, 4000,
                // 8000 and 10000 ms (16000 capped). With an offset of 1 the first failure here
                // already gives 2000. Zero failures may be asked for only with that offset, or the
                // shift would be negative.
                return std::min(1000 << (n - 1), kMaxWaitMilliseconds);
            };
            again.onFailure = [this, player](const std::exception_ptr&) {
                waiting_ = true;
                waitingPlayer_ = player.PlayerId();
            };
            again.hopeless = Hopeless;
            if (failed) {
                // Gives 1000 ms, the pause between the failed first round and the first attempt of
                // this one.
                const int wait = again.delayAfter(0);
                co_await engine::Delay(wait);
            }
            engine::Task<RetryResult<bool>> trying = RunWithRetry<bool>(again, attempt);
            RetryResult<bool> result = co_await trying;
            if (result.end == RetryEnd::PlayerChanged) co_return;
            if (result.end != RetryEnd::Succeeded) {
                Log::Error("{0} was refused by the server and is dropped: {1}", what, result.failure);
                Remove(booking);
                Write();
                co_return;
            }
            through = result.value;
        }
        // Cleared after each step that succeeds, so Settle goes back to waiting for the booking
        // instead of answering null.
        waiting_ = false;
        if (*through) break;
        Write(); // the step's progress, so a restart goes on from here
    }
    Remove(booking);
    Write();
}

} // namespace game

DAYLILY_COMPONENT(game::BookingQueue) {}
