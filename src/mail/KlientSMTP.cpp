/*
 * Sends one prepared message with libcurl, working through the attempts of Plan_pokusu on a single
 * reused easy handle. Each attempt gets a fresh Pokus that the static callbacks share. cist feeds
 * the message bytes, ladeni watches the server's replies to learn whether the data was accepted,
 * prubeh polls the cancel flag and pridat_CA adds the extra certificate file to the TLS store.
 * Odeslat resets and reconfigures the handle for every attempt and stops at the first success or
 * at a failure another try cannot change.
 */
#include "KlientSMTP.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstring>
#include <mutex>

namespace kal {

// The state of one transfer, shared with libcurl's callbacks.
struct TKlient_SMTP::Pokus {
    const QByteArray* zprava = nullptr;
    qsizetype odeslano = 0;
    bool data_dodana = false; // the read callback has handed over the last byte
    bool prijato = false;     // the server's positive reply to the end of the data
    QByteArray posledni_odpoved;
    QByteArray soubor_CA;
    const std::atomic<bool>* zruseno = nullptr;
};

namespace {

size_t cist(char* buffer, size_t velikost, size_t pocet, void* data) {
    auto* p = static_cast<TKlient_SMTP::Pokus*>(data);
    const qsizetype zbyva = p->zprava->size() - p->odeslano;
    const qsizetype kolik = std::min<qsizetype>(zbyva, static_cast<qsizetype>(velikost * pocet));
    // Returning 0 tells libcurl the upload is complete; from then on the next positive reply is
    // taken as acceptance.
    if (kolik <= 0) {
        p->data_dodana = true;
        return 0;
    }
    std::memcpy(buffer, p->zprava->constData() + p->odeslano, static_cast<size_t>(kolik));
    p->odeslano += kolik;
    return static_cast<size_t>(kolik);
}

// The server's replies as libcurl sees them: the first reply after the last byte of the data is the server's
// word on the message.
int ladeni(CURL*, curl_infotype typ, char* data, size_t velikost, void* ukazatel) {
    auto* p = static_cast<TKlient_SMTP::Pokus*>(ukazatel);
    // Only incoming header lines matter, and for SMTP these are the server's reply lines; libcurl
    // requires this callback to return 0.
    if (typ != CURLINFO_HEADER_IN || velikost == 0)
        return 0;
    const QByteArray radek = QByteArray(data, static_cast<qsizetype>(velikost)).trimmed();
    p->posledni_odpoved = radek;
    // Only the first reply starting with 2 after the data sets the flag, for example "250 OK"
    // after the last byte; later replies cannot clear it.
    if (p->data_dodana && !p->prijato && radek.startsWith('2'))
        p->prijato = true;
    return 0;
}

int prubeh(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* p = static_cast<TKlient_SMTP::Pokus*>(data);
    // A non-zero return makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK, which
    // Odeslat reports as cancelled.
    return p->zruseno != nullptr && p->zruseno->load() ? 1 : 0;
}

// Adds the certificate authorities of the extra file to those libcurl has loaded from the system.
CURLcode pridat_CA(CURL*, void* ssl_ctx, void* data) {
    const auto* p = static_cast<TKlient_SMTP::Pokus*>(data);
    if (p->soubor_CA.isEmpty())
        return CURLE_OK;
    BIO* bio = BIO_new_file(p->soubor_CA.constData(), "r");
    if (bio == nullptr) {
        ERR_clear_error();
        return CURLE_SSL_CACERT_BADFILE;
    }
    X509_STORE* sklad = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(ssl_ctx));
    int pocet = 0;
    while (X509* c = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(sklad, c) == 1)
            ++pocet;
        X509_free(c);
    }
    // The failed read that ends the loop leaves an entry in OpenSSL's per-thread error queue;
    // clearing it keeps that entry out of later TLS calls.
    ERR_clear_error();
    BIO_free(bio);
    // A file from which no certificate was added fails the TLS set-up, and Odeslat reports this as
    // an unreadable authority file.
    return pocet > 0 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

struct Seznam {
    curl_slist* s = nullptr;
    ~Seznam() { curl_slist_free_all(s); }
    void pridat(const QByteArray& polozka) {
        // curl_slist_append returns null on failure without touching the list, so the old head is
        // kept and still freed by the destructor.
        if (curl_slist* n = curl_slist_append(s, polozka.constData()))
            s = n;
    }
};

QString duvod(CURLcode kod, const char* chyba, const QByteArray& odpoved) {
    // libcurl's detailed error text is preferred to the generic text for the code. A last server
    // reply that does not start with 2 is appended unless the text already contains it.
    QString d = QString::fromUtf8(*chyba != '\0' ? chyba : curl_easy_strerror(kod));
    if (!odpoved.isEmpty() && !odpoved.startsWith('2') && !d.contains(QString::fromUtf8(odpoved)))
        d += QStringLiteral(" (") + QString::fromUtf8(odpoved) + u')';
    return d;
}

} // namespace

void Pripravit_curl() {
    static std::once_flag jednou;
    // curl_global_init is not thread-safe, so call_once makes it run exactly once.
    std::call_once(jednou, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

TKlient_SMTP::TKlient_SMTP(std::shared_ptr<const std::atomic<bool>> zruseno)
    : m_curl(curl_easy_init()), m_zruseno(std::move(zruseno)) {}

TKlient_SMTP::~TKlient_SMTP() {
    curl_easy_cleanup(static_cast<CURL*>(m_curl));
}

Tvysledek_odeslani TKlient_SMTP::Odeslat(const Tzasilka& z) {
    using Stav = Tvysledek_odeslani::Stav;
    Tvysledek_odeslani v;
    auto* h = static_cast<CURL*>(m_curl);
    if (h == nullptr) {
        v.duvod = QStringLiteral("Knihovnu libcurl nelze spustit.");
        return v;
    }
    const std::vector<Tcil_SMTP> plan = Plan_pokusu(z.adresa_serveru);
    if (plan.empty()) {
        v.duvod = QStringLiteral("Adresa poštovního serveru „%1“ není platná.").arg(z.adresa_serveru);
        return v;
    }
    const QByteArray uzivatel = z.uzivatel.toUtf8();
    const QByteArray heslo = z.heslo.value_or(QString()).toUtf8();
    const QByteArray od = '<' + z.uzivatel.trimmed().toUtf8() + '>';
    for (const Tcil_SMTP& cil : plan) {
        if (m_zruseno && m_zruseno->load()) {
            v.stav = Stav::zruseno;
            return v;
        }
        v.pokusy.push_back(cil);
        // A fresh Pokus for each attempt restarts the message at its first byte and clears any
        // acceptance seen by an earlier attempt.
        Pokus p;
        p.zprava = &z.zprava;
        p.soubor_CA = z.soubor_CA.toLocal8Bit();
        p.zruseno = m_zruseno.get();
        Seznam prijemci;
        for (const QString& a : z.prijemci)
            prijemci.pridat('<' + a.toUtf8() + '>');
        Seznam presmerovani;
        for (const QString& a : z.presmerovani)
            presmerovani.pridat(a.toUtf8());
        char chyba[CURL_ERROR_SIZE] = {};
        const QByteArray url = cil.url().toUtf8();

        // The reset drops every option of the previous attempt, such as CONNECT_TO, before this
        // attempt sets its own.
        curl_easy_reset(h);
        curl_easy_setopt(h, CURLOPT_URL, url.constData());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, pridat_CA);
        curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &p);
#if LIBCURL_VERSION_NUM >= 0x075700
        // The extra authority belongs to this send only; a cached store would carry it to the next.
        curl_easy_setopt(h, CURLOPT_CA_CACHE_TIMEOUT, 0L);
#endif
        if (z.heslo) {
            curl_easy_setopt(h, CURLOPT_USERNAME, uzivatel.constData());
            curl_easy_setopt(h, CURLOPT_PASSWORD, heslo.constData());
        }
        curl_easy_setopt(h, CURLOPT_MAIL_FROM, od.constData());
        curl_easy_setopt(h, CURLOPT_MAIL_RCPT, prijemci.s);
        if (presmerovani.s)
            curl_easy_setopt(h, CURLOPT_CONNECT_TO, presmerovani.s);
        curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(z.zprava.size()));
        curl_easy_setopt(h, CURLOPT_READFUNCTION, cist);
        curl_easy_setopt(h, CURLOPT_READDATA, &p);
        // libcurl calls the debug function only in verbose mode and the progress function only
        // with progress enabled, so both switches are needed for ladeni and prubeh.
        curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, ladeni);
        curl_easy_setopt(h, CURLOPT_DEBUGDATA, &p);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, prubeh);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &p);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, chyba);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limit_pripojeni));
        // A transfer that stays below one byte per second for limit_necinnosti seconds is aborted.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limit_necinnosti));
        // Every attempt on a connection of its own, closed (with QUIT) before perform returns.
        curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);

        const CURLcode kod = curl_easy_perform(h);
        // Accepted data counts as sent even when perform fails afterwards, for example on QUIT, so
        // the message is never sent twice.
        if (p.prijato || kod == CURLE_OK) {
            v.stav = Stav::odeslano;
            v.duvod.clear();
            return v;
        }
        v.duvod = duvod(kod, chyba, p.posledni_odpoved);
        switch (kod) {
        case CURLE_ABORTED_BY_CALLBACK:
            v.stav = Stav::zruseno;
            return v;
        case CURLE_PEER_FAILED_VERIFICATION:
            v.stav = Stav::neduveryhodny_certifikat;
            return v;
        case CURLE_SSL_CACERT_BADFILE:
            v.duvod = QStringLiteral("Soubor certifikační autority %1 nelze načíst.").arg(z.soubor_CA);
            return v;
        case CURLE_USE_SSL_FAILED:
            v.duvod = QStringLiteral("Server %1 nenabízí šifrované spojení (STARTTLS).").arg(cil.url());
            return v;
        case CURLE_LOGIN_DENIED:
            // Another try would only repeat the wrong password to the server.
            v.prihlaseni_odmitnuto = true;
            return v;
        default:
            break;
        }
    }
    // If every attempt fails, the status stays selhalo and duvod holds the last attempt's reason.
    return v;
}

} // namespace kal
