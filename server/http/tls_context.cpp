#include "tls_context.hpp"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace qv::server {

namespace {

// OpenSSL's reason for the last failure, without its queue of details.
std::string openssl_reason() {
    unsigned long code = ERR_peek_last_error();
    const char* reason = code ? ERR_reason_error_string(code) : nullptr;
    ERR_clear_error();
    return reason ? reason : "unknown reason";
}

}  // namespace

TlsContext::TlsContext(const std::string& certificate_file, const std::string& key_file) {
    context_ = SSL_CTX_new(TLS_server_method());
    if (!context_) throw TlsError("cannot set up TLS: " + openssl_reason());
    auto fail = [this](const std::string& why) {
        SSL_CTX_free(context_);
        context_ = nullptr;
        throw TlsError(why);
    };
    // TLS 1.2 and later only, and no renegotiation (a client could make the
    // server redo the handshake's costly part at will).
    SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION);
    SSL_CTX_set_options(context_, SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
    SSL_CTX_set_mode(context_, SSL_MODE_RELEASE_BUFFERS);
    if (SSL_CTX_use_certificate_chain_file(context_, certificate_file.c_str()) != 1)
        fail("cannot read the certificate " + certificate_file + ": " + openssl_reason());
    if (SSL_CTX_use_PrivateKey_file(context_, key_file.c_str(), SSL_FILETYPE_PEM) != 1) {
        // OpenSSL refuses a key of another certificate as it loads it.
        if (ERR_GET_REASON(ERR_peek_last_error()) == X509_R_KEY_VALUES_MISMATCH) {
            ERR_clear_error();
            fail("the key " + key_file + " does not match the certificate " + certificate_file);
        }
        fail("cannot read the key " + key_file + ": " + openssl_reason());
    }
    if (SSL_CTX_check_private_key(context_) != 1)
        fail("the key " + key_file + " does not match the certificate " + certificate_file);
}

TlsContext::~TlsContext() { SSL_CTX_free(context_); }

std::shared_ptr<const TlsContext> tls_context_for(const std::string& certificate_file, const std::string& key_file) {
    if (certificate_file.empty() && key_file.empty()) return nullptr;
    if (certificate_file.empty() || key_file.empty()) throw TlsError("HTTPS needs both a certificate and its key");
    return std::make_shared<const TlsContext>(certificate_file, key_file);
}

}  // namespace qv::server
