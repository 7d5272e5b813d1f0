#pragma once
// The server's certificate and private key, loaded once into an OpenSSL
// context that every HTTPS connection shares. Loading checks what a phone
// would otherwise find out at its first handshake: both files are read and
// the key belongs to the certificate.
#include <memory>
#include <stdexcept>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;

namespace qv::server {

struct TlsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TlsContext {
public:
    // Throws TlsError, in one line naming the file, when the certificate
    // (PEM, the chain after it) or the key cannot be read, or do not match.
    TlsContext(const std::string& certificate_file, const std::string& key_file);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    SSL_CTX* get() const { return context_; }

private:
    SSL_CTX* context_ = nullptr;
};

// The context for a server's settings: none without a certificate (plain HTTP).
std::shared_ptr<const TlsContext> tls_context_for(const std::string& certificate_file, const std::string& key_file);

}  // namespace qv::server
