/*
 * Turns a password into the digest the program sends (lowercase hex SHA-512) and turns that digest
 * into a stored account record with PBKDF2-HMAC-SHA256 and a random 16-byte salt. novy_ucet keeps
 * the salt as hex text, and that text, not the raw bytes, is the PBKDF2 salt. overit_digest
 * repeats the derivation with the stored salt and iteration count and compares the results in
 * constant time.
 */
#include "Hesla.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace kal::server {

namespace {

// Each byte becomes two lowercase digits, high nibble first: 0xA3 gives "a3", so n bytes give 2n
// characters.
std::string hex(const unsigned char* p, std::size_t n) {
    static constexpr char kCislice[] = "0123456789abcdef";
    std::string s;
    s.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        s += kCislice[p[i] >> 4];
        s += kCislice[p[i] & 15];
    }
    return s;
}

// The 32-byte result comes back as 64 hex characters, the same form as Tucet::hash.
std::string pbkdf2(const std::string& digest, const std::string& sul, int iterace) {
    unsigned char vysledek[32];
    if (PKCS5_PBKDF2_HMAC(digest.data(), static_cast<int>(digest.size()),
                          reinterpret_cast<const unsigned char*>(sul.data()), static_cast<int>(sul.size()), iterace,
                          EVP_sha256(), sizeof vysledek, vysledek) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return hex(vysledek, sizeof vysledek);
}

} // namespace

std::string digest_hesla(const std::string& heslo) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // n receives the digest length, 64 for SHA-512, so the answer has 128 hex characters.
    if (EVP_Digest(heslo.data(), heslo.size(), d, &n, EVP_sha512(), nullptr) != 1)
        throw std::runtime_error("SHA-512 failed");
    return hex(d, n);
}

Tucet novy_ucet(const std::string& email, const std::string& digest, int iterace) {
    unsigned char sul[16];
    if (RAND_bytes(sul, sizeof sul) != 1)
        throw std::runtime_error("no random bytes for the salt");
    Tucet u;
    u.email = email;
    // The stored hex text is also the salt passed to pbkdf2 here and in overit_digest, so both
    // derive from identical bytes.
    u.sul = hex(sul, sizeof sul);
    u.iterace = iterace;
    u.hash = pbkdf2(digest, u.sul, iterace);
    return u;
}

bool overit_digest(const Tucet& ucet, const std::string& digest) {
    // A record with zero or negative iterations never verifies and never reaches PBKDF2.
    if (ucet.iterace <= 0)
        return false;
    const std::string h = pbkdf2(digest, ucet.sul, ucet.iterace);
    // The lengths are compared first because CRYPTO_memcmp compares a fixed count of bytes.
    return h.size() == ucet.hash.size() && CRYPTO_memcmp(h.data(), ucet.hash.data(), h.size()) == 0;
}

} // namespace kal::server
