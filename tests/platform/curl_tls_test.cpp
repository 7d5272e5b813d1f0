// The curl backend checks a server's certificate and that it names the host
// asked for: a TLS server on a loopback port with a certificate of the test's
// own making for "localhost".
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/curl/curl_http.hpp"
#include "platform/temp_dir.hpp"
#include "support/loopback_servers.hpp"

namespace qv {
namespace {

// A self-signed certificate for the name "localhost" only, and its key.
struct Certificate {
    // The order matters at the end: the signature covers the names, dates, key and extensions, so
    // signing comes after all of them.
    Certificate() {
        key = EVP_RSA_gen(2048);
        cert = X509_new();
        // The field counts from zero, so 2 means version 3, the version that allows extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago until an hour from now, which leaves some slack around the
        // current time.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        // Points into the certificate, which keeps ownership, so it is not freed here.
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                                   -1, 0);
        // Issuer and subject are the same name, as a self-signed certificate requires.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // The certificate is given as both issuer and subject for building the extensions.
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // The alternative name is what the client compares with the host, and the CA flag lets the
        // certificate act as its own authority when it is loaded as the trusted file.
        for (auto [nid, value] :
             {std::pair{NID_subject_alt_name, "DNS:localhost"}, {NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // The certificate takes a copy, so the extension is freed right after.
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(cert, key, EVP_sha256());
    }
    ~Certificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    void save(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "w");
        // Writes the certificate without its private key; a client needs no more than that to
        // trust it.
        PEM_write_X509(f, cert);
        std::fclose(f);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

// Both conditions are tested apart: the second case lacks trust with the right name, the third has
// trust with the wrong name.
TEST(CurlTls, OnlyAVerifiedCertificateForTheHostAskedForIsAccepted) {
    Certificate certificate;
    testing::TempDir dir;
    std::string ca = (dir.path() / "ca.pem").string();
    certificate.save(ca);
    httplib::SSLServer server(certificate.cert, certificate.key);
    ASSERT_TRUE(server.is_valid());
    server.Get("/Quorvex//Quorvex_Names.php",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("ANNA7", "text/plain"); });
    // Binding before the thread starts makes the port known here and leaves just the blocking
    // accept loop to the thread.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    struct Case {
        const char* name;
        std::string host;
        bool trust_own_certificate;
        int status;
        std::string body;
    } cases[] = {
        {"trusted and named", "localhost", true, 200, "ANNA7"},
        {"a certificate no authority of the system signed", "localhost", false, 0, ""},
        {"trusted, but for another name than the address", "127.0.0.1", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurlSettings settings;
        // Left unset, the client falls back on the system's authorities, none of which signed this
        // certificate.
        if (c.trust_own_certificate) settings.ca_file = ca;
        CurlHttp http("0.1", settings);
        http.get("https://" + c.host + ":" + std::to_string(port) + "/Quorvex//Quorvex_Names.php");
        std::vector<HttpReply> replies;
        std::vector<ImageReply> images;
        auto start = std::chrono::steady_clock::now();
        // Stops at the first reply or after ten seconds, so a request that got stuck fails the
        // size check and does not hang the test.
        while (replies.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            http.poll(0, replies, images);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].status, c.status);
        EXPECT_EQ(replies[0].body, c.body);
    }
    // Must come before the join, because the thread stays in its accept loop until the server is
    // stopped.
    server.stop();
    thread.join();
}

}  // namespace
}  // namespace qv
