#pragma once
// A PostgreSQL database of one test's own, on the server that
// tests/support/with_postgres_and_redis.sh started for the run (its socket
// folder in DAYLILY_TEST_POSTGRES), dropped when the test ends; and the Redis
// beside it (DAYLILY_TEST_REDIS). Without those variables the tests run on
// SQLite alone.

#include <pqxx/pqxx>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

namespace servertest {

class TestDatabase {
public:
    /// The socket folder of the run's PostgreSQL, when the tests run on it.
    static std::optional<std::string> Server() {
        const char* dir = std::getenv("DAYLILY_TEST_POSTGRES");
        if (!dir || !*dir) return std::nullopt;
        return std::string(dir);
    }
    /// The run's Redis ("unix://PATH"), when there is one.
    static std::optional<std::string> Redis() {
        const char* uri = std::getenv("DAYLILY_TEST_REDIS");
        if (!uri || !*uri) return std::nullopt;
        return std::string(uri);
    }
    /// A connection string for a database of that server.
    static std::string UriOf(const std::string& database) {
        return "postgresql://daylily@/" + database + "?host=" + Server().value_or("");
    }

    /// Creates an empty database with a name no other test has.
    TestDatabase() : name_(NewName()) {
        pqxx::connection admin(UriOf("postgres"));
        pqxx::nontransaction(admin).exec("CREATE DATABASE " + name_);
    }
    ~TestDatabase() {
        try {
            pqxx::connection admin(UriOf("postgres"));
            pqxx::nontransaction(admin).exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        } catch (...) {
            // The server goes with the run.
        }
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& Name() const { return name_; }
    std::string Uri() const { return UriOf(name_); }

    /// The prefix of the Redis keys of a backend on this database.
    std::string RanksKeyPrefix() const {
        pqxx::connection c(Uri());
        return "daylily:" + pqxx::nontransaction(c).exec("SELECT id FROM game")[0][0].as<std::string>() + ":";
    }

    /// Every row of every table, as text: what anyone with the database's
    /// files or a dump of it would read.
    std::string StoredText() const {
        pqxx::connection c(Uri());
        pqxx::nontransaction tx(c);
        std::string text;
        for (const pqxx::row& table : tx.exec("SELECT tablename FROM pg_tables WHERE schemaname = 'public'")) {
            for (const pqxx::row& row : tx.exec("SELECT t::text FROM " + tx.quote_name(table[0].c_str()) + " t")) {
                text += row[0].c_str();
                text += '\n';
            }
        }
        return text;
    }

private:
    static std::string NewName() {
        static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device random;
        std::string name = "test_";
        for (int i = 0; i < 20; ++i) name += letters[random() % (sizeof letters - 1)];
        return name;
    }

    std::string name_;
};

} // namespace servertest
