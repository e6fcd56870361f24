#pragma once

#include "CilSMTP.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace kal {

// Everything one send needs, as values: it crosses to the worker thread.
struct Tzasilka {
    QString adresa_serveru;       // the "address" setting
    QString uzivatel;             // the login; also the envelope sender
    std::optional<QString> heslo; // nothing: the server is used without logging in
    QString soubor_CA;            // an extra certificate authority (PEM) beside the system's, empty for none
    QStringList prijemci;         // the envelope recipients: the To addresses and the blind copies
    QByteArray zprava;            // the message as built by Sestavit_zpravu
    // Entries "host:port:other-host:other-port" that send a connection elsewhere while the certificate is still
    // checked against the host the address names (a local relay or tunnel for a company's server).
    QStringList presmerovani;
};

struct Tvysledek_odeslani {
    enum class Stav {
        odeslano,
        selhalo,
        neduveryhodny_certifikat, // the server's certificate did not verify; nothing was sent
        zruseno,
    };
    Stav stav = Stav::selhalo;
    QString duvod;                     // the reason given by the server or the TLS layer, for the user
    std::vector<Tcil_SMTP> pokusy;     // every attempt made, in order
    bool prihlaseni_odmitnuto = false; // the server refused the user name or the password
    bool ok() const { return stav == Stav::odeslano; }
};

// Sends one message over SMTP with libcurl on the calling thread, with a curl handle of its own. The server's
// certificate and host name are always verified; STARTTLS is required where it is used. A failed attempt is
// tried again along Plan_pokusu, except where trying again cannot help (certificate, refused login, a server
// without STARTTLS). Once the server has accepted the data the message counts as sent, whatever happens
// after: it is never sent twice.
class TKlient_SMTP final {
public:
    // `zruseno` is checked while a transfer runs; setting it ends the send as "zruseno".
    explicit TKlient_SMTP(std::shared_ptr<const std::atomic<bool>> zruseno = {});
    ~TKlient_SMTP();
    TKlient_SMTP(const TKlient_SMTP&) = delete;
    TKlient_SMTP& operator=(const TKlient_SMTP&) = delete;

    Tvysledek_odeslani Odeslat(const Tzasilka& zasilka);

    // Seconds to wait for a connection and for a stalled transfer.
    int limit_pripojeni = 20;
    int limit_necinnosti = 60;

    struct Pokus;

private:
    void* m_curl = nullptr;
    std::shared_ptr<const std::atomic<bool>> m_zruseno;
};

// libcurl's global set-up, once per process, before the first worker starts.
void Pripravit_curl();

} // namespace kal
