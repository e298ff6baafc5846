// Two connections of one file: a write waits for the other connection's
// transaction to end and then goes through; held past its bound, it fails
// busy rather than waiting on.

#include "server/db/Database.hpp"
#include "server/db/DatabaseError.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {

using server::Database;
using server::DatabaseError;
using namespace std::chrono_literals;

TEST(BusyWaitTest, AWriteWaitsForAnotherConnectionsTransactionWithinItsBoundAndNoLonger) {
    TempFolder folder("busy-wait");
    const std::string path = (folder / "wait.sqlite3").string();
    Database holder(path);
    holder.Execute("CREATE TABLE t (v INTEGER)");

    Database patient(path, 5s);
    holder.Execute("BEGIN IMMEDIATE");
    std::thread release([&] {
        std::this_thread::sleep_for(50ms);
        holder.Execute("COMMIT");
    });
    EXPECT_NO_THROW(patient.Execute("INSERT INTO t VALUES (1)"));
    release.join();

    Database impatient(path, 30ms);
    holder.Execute("BEGIN IMMEDIATE");
    try {
        impatient.Execute("INSERT INTO t VALUES (2)");
        ADD_FAILURE() << "a write went through while another connection held the file";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.SqliteCode() & 0xff, SQLITE_BUSY) << e.what();
    }
    holder.Execute("ROLLBACK");
    EXPECT_NO_THROW(impatient.Execute("INSERT INTO t VALUES (3)"));
}

} // namespace
