// Batches of jobs from many callers on the SQLite storage, on a file, and on
// PostgreSQL when the run has one (tests/support/with_postgres_and_redis.sh): every
// job runs once, inside a batch's write; its caller returns only after that
// batch committed and its staged changes were applied; a failing job is
// rolled back alone; a failed commit fails the whole batch and keeps nothing
// of it, whether the batch held one job or many.

#include "server/GroupCommit.hpp"
#include "server/postgres/PostgresStorage.hpp"
#include "server/records/SqliteStorage.hpp"
#include "TestDatabase.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace server;

/// The run's storage (the SQLite file, or a PostgreSQL database of the test's
/// own), whose outermost write can be made to fail at its end, as a commit
/// that failed (a full disk) leaves it: the whole transaction is rolled back,
/// the savepoints of its jobs included.
class FailingCommits final : public Storage {
public:
    explicit FailingCommits(const std::filesystem::path& folder) {
        if (servertest::TestDatabase::Server()) {
            database_.emplace();
            inner_ = std::make_unique<PostgresStorage>(PostgresStorageSettings{database_->Uri(), 4, std::chrono::seconds(5)});
        } else {
            inner_ = std::make_unique<SqliteStorage>(Settings(folder));
        }
    }
    std::string Description() const override { return "a storage whose commits fail on demand"; }
    bool CanReadAside() const override { return false; }
    void ReadAside(const std::function<void(Records&)>&) override {}
    std::uintmax_t BackupTo(const std::filesystem::path&, const std::function<void()>&) override { return 0; }

    std::atomic<bool> failCommits{false};
    std::atomic<int> outermostWrites{0};

protected:
    void RunWrite(const std::function<void(Records&)>& work) override {
        const bool outermost = depth_++ == 0;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth_};
        if (outermost) ++outermostWrites;
        inner_->Write([&](Records& r) {
            work(r);
            if (outermost && failCommits) throw std::runtime_error("disk full");
        });
    }
    void RunRead(const std::function<void(Records&)>& work) override { inner_->Read(work); }

private:
    static SqliteStorageSettings Settings(const std::filesystem::path& folder) {
        SqliteStorageSettings settings;
        settings.dataDir = folder.string();
        return settings;
    }
    int depth_ = 0; // only the leader writes, under the storage's lock
    std::optional<servertest::TestDatabase> database_;
    std::unique_ptr<Storage> inner_;
};

/// Staged job numbers, applied once their batch committed.
class Staged final : public GroupCommit::Staging {
public:
    std::size_t Mark() const override { return staged_.size(); }
    void UndoTo(std::size_t mark) override { staged_.resize(mark); }
    void Apply() override {
        std::lock_guard held(mutex_); // after the storage's lock is released, as the ranks have one of their own
        applied_.insert(applied_.end(), staged_.begin(), staged_.end());
        staged_.clear();
    }
    void Drop() override { staged_.clear(); }
    void Stage(int job) { staged_.push_back(job); }
    bool Applied(int job) {
        std::lock_guard held(mutex_);
        return std::find(applied_.begin(), applied_.end(), job) != applied_.end();
    }
    std::vector<int> AppliedAll() {
        std::lock_guard held(mutex_);
        return applied_;
    }

private:
    std::vector<int> staged_;
    std::mutex mutex_;
    std::vector<int> applied_;
};

class GroupCommitTest : public ::testing::Test {
protected:
    GroupCommitTest() {
        player_ = *storage_.Write([](Records& r) { return r.AddPlayer("writer", TimePoint{}); });
    }
    /// A job's work: a stored value and a staged number.
    void Work(Records& r, int job) {
        r.PutValue(player_, StoreAccess::Private, "job" + std::to_string(job), "done", TimePoint{});
        staged_.Stage(job);
    }
    bool Stored(int job) {
        return !storage_.Read([&](Records& r) {
                            return r.Values(player_, StoreAccess::Private, {"job" + std::to_string(job)});
                        }).empty();
    }

    /// Runs `lead` alone in a batch and, while it runs, the `followers` from
    /// threads of their own, which then gather into the next batch; tries a
    /// few times (a follower may be late) and says whether they shared one.
    /// `attempt` names each attempt's jobs apart.
    bool GatherBehindALead(const std::function<void(Records&, int attempt)>& lead,
                           const std::vector<std::function<void(int attempt)>>& followers) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            std::atomic<int> started{0};
            std::atomic<bool> leading{false};
            const int writesBefore = storage_.outermostWrites;
            std::thread first([&] {
                try {
                    commits_.Run([&](Records& r) {
                        leading = true;
                        lead(r, attempt);
                        while (started < int(followers.size())) std::this_thread::yield();
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    });
                } catch (...) {
                    // the lead's own outcome is the caller's to check
                }
            });
            while (!leading) std::this_thread::yield();
            std::vector<std::thread> others;
            for (const auto& follow : followers) {
                others.emplace_back([&] {
                    ++started;
                    follow(attempt);
                });
            }
            first.join();
            for (std::thread& t : others) t.join();
            if (storage_.outermostWrites - writesBefore == 2) return true; // the lead's batch, then theirs
        }
        return false;
    }

    TempFolder folder_{"group-commit"};
    FailingCommits storage_{folder_.path()};
    Staged staged_;
    std::shared_mutex lock_;
    GroupCommit commits_{storage_, staged_, lock_, 8};
    std::int64_t player_ = 0;
};

TEST_F(GroupCommitTest, ManyCallersEachReturnOnceTheirJobIsCommittedAndApplied) {
    constexpr int Threads = 8;
    constexpr int PerThread = 300;
    std::atomic<int> unseen{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                const int job = t * PerThread + i;
                commits_.Run([&](Records& r) { Work(r, job); });
                if (!staged_.Applied(job)) ++unseen; // back from Run: applied
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(unseen.load(), 0);
    std::vector<int> applied = staged_.AppliedAll();
    std::sort(applied.begin(), applied.end());
    ASSERT_EQ(applied.size(), std::size_t(Threads * PerThread));
    for (int job = 0; job < Threads * PerThread; ++job) {
        ASSERT_EQ(applied[std::size_t(job)], job) << "each job once";
        ASSERT_TRUE(Stored(job)) << job;
    }
    EXPECT_LE(storage_.outermostWrites.load(), Threads * PerThread + 1);
}

TEST_F(GroupCommitTest, AFailingJobIsRolledBackAloneAndItsCallerSeesWhy) {
    // Alone in its batch: the batch's write goes with it.
    EXPECT_THROW(commits_.Run([&](Records& r) {
        Work(r, 1);
        throw std::invalid_argument("score out of range");
    }),
                 std::invalid_argument);
    // Beside another in one batch: the failing one is rolled back to its savepoint.
    int attempts = 0;
    const bool shared = GatherBehindALead(
        [&](Records& r, int attempt) {
            attempts = attempt + 1;
            Work(r, 10 + 3 * attempt);
        },
        {[&](int attempt) {
             EXPECT_THROW(commits_.Run([&](Records& r) {
                 Work(r, 11 + 3 * attempt);
                 throw std::invalid_argument("score out of range");
             }),
                          std::invalid_argument);
         },
         [&](int attempt) { commits_.Run([&](Records& r) { Work(r, 12 + 3 * attempt); }); }});
    EXPECT_TRUE(shared) << "the two never shared a batch";
    EXPECT_FALSE(Stored(1));
    EXPECT_FALSE(staged_.Applied(1));
    for (int attempt = 0; attempt < attempts; ++attempt) {
        for (int job : {10 + 3 * attempt, 12 + 3 * attempt}) {
            EXPECT_TRUE(Stored(job)) << job;
            EXPECT_TRUE(staged_.Applied(job)) << job;
        }
        EXPECT_FALSE(Stored(11 + 3 * attempt));
        EXPECT_FALSE(staged_.Applied(11 + 3 * attempt));
    }
}

TEST_F(GroupCommitTest, AFailedCommitFailsEveryJobOfItsBatchAndKeepsNothing) {
    storage_.failCommits = true;
    try {
        commits_.Run([&](Records& r) { Work(r, 1); });
        ADD_FAILURE() << "the commit's failure is the caller's";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disk full");
    }
    // A batch of several, each in a savepoint that was released before the
    // commit failed: none is kept.
    constexpr int Followers = 5;
    std::atomic<int> answered{0};
    std::atomic<int> toldWhy{0};
    std::vector<std::function<void(int)>> followers;
    for (int f = 0; f < Followers; ++f) {
        followers.push_back([&, f](int attempt) {
            try {
                commits_.Run([&](Records& r) { Work(r, 100 + 10 * attempt + f); });
                ++answered;
            } catch (const std::runtime_error& e) {
                if (std::string(e.what()) == "disk full") ++toldWhy;
            }
        });
    }
    int attempts = 0;
    EXPECT_TRUE(GatherBehindALead(
        [&](Records& r, int attempt) {
            attempts = attempt + 1;
            Work(r, 10 + attempt);
        },
        followers))
        << "the jobs never shared a batch";
    EXPECT_EQ(answered.load(), 0) << "a job of a failed batch answered as done";
    EXPECT_EQ(toldWhy.load(), Followers * attempts);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        EXPECT_FALSE(Stored(10 + attempt));
        for (int f = 0; f < Followers; ++f) EXPECT_FALSE(Stored(100 + 10 * attempt + f)) << attempt << "/" << f;
    }

    storage_.failCommits = false;
    commits_.Run([&](Records& r) { Work(r, 2); });
    EXPECT_FALSE(Stored(1));
    EXPECT_TRUE(Stored(2));
    EXPECT_EQ(staged_.AppliedAll(), (std::vector<int>{2})) << "what the failed batches staged was dropped";
}

} // namespace
