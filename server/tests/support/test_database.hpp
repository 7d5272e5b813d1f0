#pragma once
// A fresh, empty database of the kind this run tests: a SQLite file in a
// temporary directory, or, when QUORVEX_TEST_POSTGRES_DIR names the socket
// directory of a PostgreSQL server (with_postgres.sh), a new database on it.
// Removed again at the end of the test.
#include <string>
#include <vector>

namespace qv::server::test {

class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // The address to give the server: a file's path or a postgresql:// address.
    const std::string& address() const { return address_; }
    bool postgres() const { return !pg_dir_.empty(); }

    // Runs SQL straight through the database's own client library and
    // returns the first column of every row as text.
    std::vector<std::string> query(const std::string& sql) const;
    long long count(const std::string& sql) const { return std::stoll(query(sql).at(0)); }

private:
    std::string pg_dir_, pg_name_;
    std::string dir_;  // the SQLite file's directory
    std::string address_;
};

}  // namespace qv::server::test
