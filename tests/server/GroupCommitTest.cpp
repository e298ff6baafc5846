// Batches of jobs from many callers on a real storage: every job runs once,
// inside a batch's write; its caller returns only after that batch committed
// and its staged changes were applied; a failing job is rolled back alone; a
// failed commit fails the whole batch and keeps nothing of it.

#include "server/GroupCommit.hpp"
#include "server/records/SqliteStorage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace server;

/// The in-memory SQLite storage, whose outermost write can be made to fail
/// at its end, as a commit that failed (a full disk) leaves it.
class FailingCommits final : public Storage {
public:
    bool CanReadAside() const override { return false; }
    void ReadAside(const std::function<void(Records&)>&) override {}
    std::uintmax_t BackupTo(const std::filesystem::path&, const std::function<void()>&) override { return 0; }

    std::atomic<bool> failCommits{false};
    std::atomic<int> outermostWrites{0};
    SqliteStorage inner{SqliteStorageSettings{}};

protected:
    void RunWrite(const std::function<void(Records&)>& work) override {
        const bool outermost = depth_++ == 0;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth_};
        if (outermost) ++outermostWrites;
        inner.Write([&](Records& r) {
            work(r);
            if (outermost && failCommits) throw std::runtime_error("disk full");
        });
    }
    void RunRead(const std::function<void(Records&)>& work) override { inner.Read(work); }

private:
    int depth_ = 0; // only the leader writes, under the storage's lock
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

    FailingCommits storage_;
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
    // Beside others: a job that waits in the lead lets the next two gather
    // into one batch, where the failing one is rolled back to its savepoint.
    std::vector<int> failed{1};
    std::vector<int> fine;
    bool shared = false;
    for (int attempt = 0, job = 10; attempt < 20 && !shared; ++attempt, job += 3) {
        std::atomic<int> started{0};
        std::atomic<bool> leading{false};
        const int writesBefore = storage_.outermostWrites;
        std::thread first([&] {
            commits_.Run([&](Records& r) {
                leading = true;
                Work(r, job);
                while (started < 2) std::this_thread::yield();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            });
        });
        while (!leading) std::this_thread::yield();
        failed.push_back(job + 1);
        fine.push_back(job + 2);
        std::thread failing([&] {
            ++started;
            EXPECT_THROW(commits_.Run([&](Records& r) {
                Work(r, job + 1);
                throw std::invalid_argument("score out of range");
            }),
                         std::invalid_argument);
        });
        std::thread other([&] {
            ++started;
            commits_.Run([&](Records& r) { Work(r, job + 2); });
        });
        first.join();
        failing.join();
        other.join();
        shared = storage_.outermostWrites - writesBefore == 2; // the lead's batch, then the two together
    }
    EXPECT_TRUE(shared) << "the two never shared a batch";
    for (int f : failed) {
        EXPECT_FALSE(Stored(f)) << f;
        EXPECT_FALSE(staged_.Applied(f)) << f;
    }
    for (int f : fine) {
        EXPECT_TRUE(Stored(f)) << f;
        EXPECT_TRUE(staged_.Applied(f)) << f;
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
    storage_.failCommits = false;
    commits_.Run([&](Records& r) { Work(r, 2); });
    EXPECT_FALSE(Stored(1));
    EXPECT_TRUE(Stored(2));
    EXPECT_EQ(staged_.AppliedAll(), (std::vector<int>{2})) << "what the failed batch staged was dropped";
}

} // namespace
