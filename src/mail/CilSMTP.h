#pragma once

#include <QString>

#include <vector>

namespace kal {

// Where one attempt connects and how it encrypts. The connection is never left unencrypted.
struct Tcil_SMTP {
    enum class Sifrovani {
        implicitni_TLS, // TLS from the first byte (port 465)
        STARTTLS,       // the server must offer STARTTLS before anything else is said
    };
    QString server; // host name or IP address (an IPv6 address without brackets)
    int port = 465;
    Sifrovani sifrovani = Sifrovani::implicitni_TLS;

    bool operator==(const Tcil_SMTP&) const = default;
    // The libcurl URL: "smtps://host:465" or "smtp://host:587", IPv6 addresses in brackets.
    QString url() const;
};

// How many times one port is tried before giving up on it.
constexpr int kPokusuNaPort = 5;

// The attempts of one send, in order, for the server address of the settings. Without a port, or with 465:
// five on 465 with implicit TLS, then five on 587 with STARTTLS. With 587 or 25, or any other port: five with
// STARTTLS. "smtps://" or "smtp://" before the address choose implicit TLS or STARTTLS for any port. Empty when
// the address cannot be used (no host, a port that is not a number from 1 to 65535).
std::vector<Tcil_SMTP> Plan_pokusu(const QString& adresa);

} // namespace kal
