/*
 * Builds the server's settings from the command line, the environment and the defaults in
 * Settings, or returns a message and exit status instead. Most options are bound straight to
 * fields of one Settings object, so parsing overwrites the defaults in place. Values that need a
 * fallback, a conversion or a look at whether an option was given are settled after the parse.
 * Parse errors and an unreadable code file end in the same catch block, so they come back as a
 * result and not as an exception.
 */
#include "settings_cli.hpp"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>

#include "http/access_code.hpp"
#include "store/score_store.hpp"

namespace qv::server {

namespace {

// The installed banner, found from the program's own place, else the build's.
std::string shipped_banner() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // On Linux this link names the running program. Dropping the file name and its directory turns
    // /opt/q/bin/server into /opt/q, to which the installed subfolder is added.
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // Tried in order, and the first folder holding ads1.png wins. If the link can't be read, the
    // first candidate is empty and is skipped.
    for (fs::path dir : {ec ? fs::path() : program.parent_path().parent_path() / installed_banner_subdir,
                         fs::path(shipped_banner_dir)})
        if (!dir.empty() && fs::exists(dir / "ads1.png", ec)) return dir.string();
    return {};
}

// The first line of a file, without surrounding blanks.
std::string first_line(const std::string& path) {
    std::ifstream in(path);
    // ValidationError is a CLI::ParseError, so the caller's catch turns it into exit status 2 with
    // this text.
    if (!in) throw CLI::ValidationError("--access-code-file", "cannot read " + path);
    std::string line;
    std::getline(in, line);
    // The carriage return is trimmed too, since getline leaves it on the line of a file with
    // Windows line ends. An empty or blank line gives an empty code, which the caller reports as
    // missing.
    size_t b = line.find_first_not_of(" \t\r"), e = line.find_last_not_of(" \t\r");
    return b == std::string::npos ? "" : line.substr(b, e - b + 1);
}

}  // namespace

std::variant<Settings, CliExit> settings_from_command_line(const std::vector<std::string>& args,
                                                           const char* (*environment)(const char*)) {
    Settings s;
    CLI::App app{
        "quorvex-server: keeps Quorvex's online leaderboard.\n"
        "The access code comes from --access-code-file or QUORVEX_ACCESS_CODE; the database from\n"
        "--database or QUORVEX_DATABASE (a SQLite file's path, or a postgresql:// address)."};
    std::string code_file;
    app.add_option("--listen", s.listen_address, "Address to listen on")->capture_default_str();
    app.add_option("--port", s.port, "Port to listen on (0: any free port)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    // The option is kept so that its count can later tell a database given on the command line
    // from the default.
    auto* database =
        app.add_option("--database", s.database, "SQLite file or postgresql:// address")->capture_default_str();
    app.add_option("--access-code-file", code_file, "File whose first line is the access code");
    app.add_option("--threads", s.threads, "Threads serving the connections (0: one per core)")
        ->check(CLI::Range(0, 4096))
        ->capture_default_str();
    app.add_option("--pool", s.pool_size, "PostgreSQL connections")->check(CLI::Range(1, 1000))->capture_default_str();
    app.add_option("--rate-limit", s.rate_limit, "Requests a second per client address (0: no limit)")
        ->check(CLI::Range(0.0, 1e9))
        ->capture_default_str();
    app.add_option("--rate-burst", s.rate_burst, "Requests a client may send at once beyond the rate")
        ->check(CLI::Range(1.0, 1e9))
        ->capture_default_str();
    app.add_flag("--trust-forwarded-for", s.trust_forwarded_for,
                 "Take the client's address from X-Forwarded-For (behind a proxy only)");
    // Kept for the same reason: an explicit cap, even one equal to the default, must survive the
    // proxy rule applied after the parse.
    auto* per_address = app.add_option("--max-connections-per-address", s.limits.connections_per_address,
                                       "Connections one TCP peer may hold at once (0: no cap; default 0 with "
                                       "--trust-forwarded-for, where the peer is the proxy)")
                            ->check(CLI::Range(0, 1000000))
                            ->capture_default_str();
    // The option is read as a plain int of milliseconds and turned back into a duration after the
    // parse. Its default is taken from Settings, so the help shows the real one.
    int refresh_ms = static_cast<int>(s.board_refresh.count());
    app.add_option("--refresh-ms", refresh_ms, "Longest time a leaderboard is served before it is read again")
        ->check(CLI::Range(0, 3600000))
        ->capture_default_str();
    app.add_option("--web", s.web_root, "Directory of the browser build to serve (then the top 100 is at /top)")
        ->check(CLI::ExistingDirectory);
    auto* certificate =
        app.add_option("--tls-cert", s.tls_certificate, "PEM certificate (chain after it): serve HTTPS with --tls-key");
    app.add_option("--tls-key", s.tls_key, "PEM private key of --tls-cert")->needs(certificate);
    // Makes the requirement mutual, so either option alone is an error. It must come after
    // --tls-key is added, because needs looks the name up among the options that exist.
    certificate->needs("--tls-key");
    app.add_option("--banner-dir", s.banner_dir,
                   "Folder of the title screen's banner: ads1.png, ads2.png, landing.url (default: the shipped one)");
    std::string board = "all";
    app.add_option("--board", board, "Which scores the board shows: all, or verified (replayed by a verifier)")
        ->check(CLI::IsMember({"all", "verified"}))
        ->capture_default_str();
    bool quiet = false;
    app.add_flag("--quiet", quiet, "No log line per request");

    // CLI11 takes a vector of arguments last first: {"--port", "80"} has to arrive as {"80",
    // "--port"}.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
        // The command line wins over QUORVEX_DATABASE, which wins over the built-in default. A
        // variable that is set but empty counts as not set.
        if (database->count() == 0)
            if (const char* db = environment("QUORVEX_DATABASE"); db && *db) s.database = db;
        // A code file wins over the variable, which isn't consulted at all once a file is named,
        // even if its first line is blank.
        if (!code_file.empty())
            s.access_code = first_line(code_file);
        else if (const char* code = environment("QUORVEX_ACCESS_CODE"))
            s.access_code = code;
        // Tested apart from the format so that a missing code gets a message saying where to set
        // it. A variable set to nothing ends here too.
        if (s.access_code.empty())
            return CliExit{2, "quorvex-server: no access code: set QUORVEX_ACCESS_CODE or --access-code-file"};
        if (!is_access_code(s.access_code))
            return CliExit{2, "quorvex-server: the access code must be five lower-case letters and six digits"};
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help by throwing as well, with exit code 0. That case returns the help
        // text with status 0, and main prints it to standard output.
        if (e.get_exit_code() == 0) return CliExit{0, app.help()};
        return CliExit{2, std::string("quorvex-server: ") + e.what()};
    }
    // Behind a trusted proxy every connection comes from the proxy: a cap
    // per peer would cap all players together, so it is off unless asked for.
    if (s.trust_forwarded_for && per_address->count() == 0) s.limits.connections_per_address = 0;
    // An explicit folder is taken as given. If no shipped one is found either, the field stays
    // empty, which means no banner.
    if (s.banner_dir.empty()) s.banner_dir = shipped_banner();
    // These three options were read into locals of another form, so they reach the settings only
    // here; a new return placed above would lose them.
    s.board_refresh = std::chrono::milliseconds(refresh_ms);
    s.access_log = !quiet;
    s.verified_board = board == "verified";
    return s;
}

}  // namespace qv::server
