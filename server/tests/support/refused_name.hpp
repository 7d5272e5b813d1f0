#pragma once
// A trigger that makes the database itself refuse every submission named
// REFUSED, so that a batch fails part-way inside the database.
#include "test_database.hpp"

namespace qv::server::test {

inline constexpr const char* refused_name = "REFUSED";

inline void refuse_the_refused_name(const TestDatabase& db) {
    if (db.postgres()) {
        db.query(
            "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.name = 'REFUSED' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$");
        db.query("CREATE TRIGGER refuse BEFORE INSERT ON submissions FOR EACH ROW EXECUTE FUNCTION refuse()");
    } else {
        db.query(
            "CREATE TRIGGER refuse BEFORE INSERT ON submissions WHEN NEW.name = 'REFUSED' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
}

}  // namespace qv::server::test
