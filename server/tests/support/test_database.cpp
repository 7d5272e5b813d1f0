/*
 * Makes a database under a name of its own, runs SQL in it and removes it at the end. The
 * constructor picks PostgreSQL when the environment variable is set and not empty, otherwise
 * SQLite; pg_dir_ keeps that choice, and query and the destructor follow it through postgres().
 * Every query opens a connection and closes it again, so none is held between calls.
 */
#include "test_database.hpp"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace qv::server::test {

namespace {

std::string pg_address(const std::string& dir, const std::string& db) {
    return "postgresql:///" + db + "?host=" + dir + "&user=quorvex";
}

std::vector<std::string> pg_query(const std::string& address, const std::string& sql) {
    // A failed connection also has to go through PQfinish, and its message is read before that
    // happens.
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(address.c_str()), &PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error(std::string("test database: ") + PQerrorMessage(conn.get()));
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(conn.get(), sql.c_str()), &PQclear);
    auto st = PQresultStatus(r.get());
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK)
        throw std::runtime_error(std::string("test database: ") + PQerrorMessage(conn.get()));
    std::vector<std::string> out;
    for (int i = 0; i < PQntuples(r.get()); ++i) out.push_back(PQgetvalue(r.get(), i, 0));
    return out;
}

std::vector<std::string> sqlite_query(const std::string& path, const std::string& sql) {
    sqlite3* raw = nullptr;
    // Without the create flag a missing file is an error, so a store must have made it before the
    // first query. SQLite may return a handle even on failure, so it gets its owner before rc is
    // checked.
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (rc != SQLITE_OK) throw std::runtime_error("test database: cannot open " + path);
    // Waits up to five seconds for a lock the server holds instead of failing at once.
    sqlite3_busy_timeout(db.get(), 5000);
    std::vector<std::string> out;
    auto collect = [](void* to, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(to)->push_back(values[0] ? values[0] : "");
        return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db.get(), sql.c_str(), collect, &out, &error) != SQLITE_OK) {
        // Copied first, as the message belongs to SQLite and is freed before the throw.
        std::string why = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error("test database: " + why);
    }
    return out;
}

std::atomic<int> made{0};

}  // namespace

TestDatabase::TestDatabase() {
    const char* pg = std::getenv("QUORVEX_TEST_POSTGRES_DIR");
    std::string unique = std::to_string(::getpid()) + "_" + std::to_string(made++);
    if (pg && *pg) {
        pg_dir_ = pg;
        pg_name_ = "quorvex_test_" + unique;
        // Sent through the "postgres" database, since the new one does not exist yet to connect
        // to.
        pg_query(pg_address(pg_dir_, "postgres"), "CREATE DATABASE " + pg_name_);
        address_ = pg_address(pg_dir_, pg_name_);
    } else {
        auto dir = std::filesystem::temp_directory_path() / ("quorvex-server-test-" + unique);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        dir_ = dir.string();
        address_ = (dir / "scores.sqlite").string();
    }
}

TestDatabase::~TestDatabase() {
    // An exception leaving a destructor would end the whole run. FORCE ends connections still
    // open, which would otherwise block the drop.
    try {
        if (postgres())
            pg_query(pg_address(pg_dir_, "postgres"), "DROP DATABASE IF EXISTS " + pg_name_ + " WITH (FORCE)");
        else
            std::filesystem::remove_all(dir_);
    } catch (const std::exception&) {
        // Left behind for the run's end: the server's own directory goes with it.
    }
}

std::vector<std::string> TestDatabase::query(const std::string& sql) const {
    return postgres() ? pg_query(address_, sql) : sqlite_query(address_, sql);
}

}  // namespace qv::server::test
