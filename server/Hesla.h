#pragma once

// Accounts keep only a salted, slow hash of the digest the program sends; the digest itself is never stored.

#include "Uloziste.h"

#include <string>

namespace kal::server {

// The digest the program sends for a password: lowercase hexadecimal SHA-512 of its UTF-8 bytes.
std::string digest_hesla(const std::string& heslo);

// A new account record for `email` whose password has the digest `digest`.
Tucet novy_ucet(const std::string& email, const std::string& digest, int iterace = 100000);

// Whether `digest` is the one the account was made with (constant-time comparison).
bool overit_digest(const Tucet& ucet, const std::string& digest);

} // namespace kal::server
