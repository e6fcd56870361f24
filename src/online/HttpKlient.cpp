/*
 * Sends HTTP and HTTPS requests with libcurl, using one reusable easy handle per client. odeslat
 * resets the handle, sets the options for one request and runs it synchronously. A Prenos object
 * on its stack collects the body and, through the progress callback, watches the cancellation flag
 * and the read time-out. The outcome is a THttp_odpoved whose chyba holds a message for an invalid
 * address, a failed transfer, a time-out, a cancellation or a status the request does not accept.
 */
#include "HttpKlient.h"

#include <QFile>
#include <QUrl>

#include <chrono>
#include <mutex>

#include <curl/curl.h>

namespace kal {

namespace {

using Hodiny = std::chrono::steady_clock;

void inicializovat_curl() {
    static std::once_flag jednou;
    // curl_global_init is not thread-safe, so call_once runs it exactly once, before the first
    // handle is made.
    std::call_once(jednou, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURL* handle(void* p) {
    return static_cast<CURL*>(p);
}

} // namespace

const QByteArray THttp_klient::kUzivatelskyAgent =
    QByteArrayLiteral("Mozilla/5.0 (Windows NT 6.2; WOW64; rv:26.0) Gecko/20100101 Firefox/26.0");

// What the callbacks of one transfer share.
struct THttp_klient::Prenos {
    QByteArray telo;
    const std::atomic_bool* zrusit = nullptr;
    CURL* curl = nullptr;
    int cteni_ms = 0;
    const std::function<void(qint64, qint64)>* hlaseni = nullptr;
    // Starts at -1 so that the first callback counts as a change, even with zero bytes.
    curl_off_t prijato = -1;
    curl_off_t odeslano = -1;
    bool pripojeno = false;
    Hodiny::time_point posledni_data;
    bool vyprselo = false;

    static size_t zapsat(char* data, size_t velikost, size_t pocet, void* ja) {
        auto* p = static_cast<Prenos*>(ja);
        p->telo.append(data, static_cast<qsizetype>(velikost * pocet));
        // Any received body or header data restarts the read time-out.
        p->posledni_data = Hodiny::now();
        return velikost * pocet;
    }
    static size_t hlavicka(char*, size_t velikost, size_t pocet, void* ja) {
        static_cast<Prenos*>(ja)->posledni_data = Hodiny::now();
        return velikost * pocet;
    }
    // Cancellation and the read time-out: curl calls this often while a transfer runs, also while it waits.
    static int prubeh(void* ja, curl_off_t celkem, curl_off_t prijato, curl_off_t, curl_off_t odeslano) {
        auto* p = static_cast<Prenos*>(ja);
        if (p->zrusit && p->zrusit->load())
            return 1;
        const auto ted = Hodiny::now();
        if (!p->pripojeno) {
            curl_off_t spojeni = 0;
            // CONNECT_TIME_T stays 0 until the connection is up, so the read time-out starts
            // counting only from the first callback after connecting.
            if (curl_easy_getinfo(p->curl, CURLINFO_CONNECT_TIME_T, &spojeni) != CURLE_OK || spojeni <= 0)
                return 0; // still connecting: the connect time-out applies
            p->pripojeno = true;
            p->posledni_data = ted;
        }
        if (prijato != p->prijato || odeslano != p->odeslano) {
            if (prijato != p->prijato && p->hlaseni && *p->hlaseni)
                (*p->hlaseni)(static_cast<qint64>(prijato), static_cast<qint64>(celkem));
            p->prijato = prijato;
            p->odeslano = odeslano;
            p->posledni_data = ted;
        }
        // With cteni_ms 0, the read time-out never fires. Otherwise the transfer is aborted once
        // that long passes with no data and no change in the counters, and vyprselo tells this
        // abort apart from a cancellation.
        if (p->cteni_ms > 0 && ted - p->posledni_data > std::chrono::milliseconds(p->cteni_ms)) {
            p->vyprselo = true;
            return 1;
        }
        return 0;
    }
};

THttp_klient::THttp_klient(int spojeni_ms, int cteni_ms, const std::atomic_bool* zrusit)
    : m_curl(nullptr), m_spojeni_ms(spojeni_ms), m_cteni_ms(cteni_ms), m_zrusit(zrusit) {
    inicializovat_curl();
    // A null handle is kept, and odeslat reports it instead of the constructor failing.
    m_curl = curl_easy_init();
}

THttp_klient::~THttp_klient() {
    curl_easy_cleanup(handle(m_curl));
}

THttp_odpoved THttp_klient::odeslat(const THttp_pozadavek& pozadavek) {
    THttp_odpoved odpoved;
    CURL* c = handle(m_curl);
    if (!c) {
        odpoved.chyba = QStringLiteral("Spojení nelze připravit.");
        return odpoved;
    }
    const QUrl url(pozadavek.url);
    const bool https = url.scheme() == u"https";
    if (!url.isValid() || (!https && url.scheme() != u"http")) {
        odpoved.chyba = QStringLiteral("Neplatná adresa %1.").arg(pozadavek.url);
        return odpoved;
    }
    // Clears every option of the previous request while keeping the handle's open connections for
    // reuse.
    curl_easy_reset(c);
    Prenos prenos;
    prenos.zrusit = m_zrusit;
    prenos.curl = c;
    prenos.cteni_ms = m_cteni_ms;
    // A pointer to the member, so whatever prubeh holds when the transfer runs is what gets
    // called.
    prenos.hlaseni = &prubeh;

    const QByteArray adresa = url.toEncoded();
    curl_easy_setopt(c, CURLOPT_URL, adresa.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure address is never redirected to a plain one.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray certifikaty = QFile::encodeName(pozadavek.certifikaty);
    if (!certifikaty.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, certifikaty.constData());
    curl_easy_setopt(c, CURLOPT_USERAGENT, kUzivatelskyAgent.constData());
    if (!m_referer.isEmpty())
        curl_easy_setopt(c, CURLOPT_REFERER, m_referer.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_spojeni_ms));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // An empty string asks for every encoding curl supports; null turns decoding off.
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, pozadavek.komprese ? "" : nullptr);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Prenos::zapsat);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &prenos);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Prenos::hlavicka);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &prenos);
    // The transfer-info callback is only called when progress is turned on.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Prenos::prubeh);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &prenos);

    if (pozadavek.metoda == "POST") {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // curl does not copy the body, so the body must stay alive until the transfer ends; the
        // request it belongs to outlives the call.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, pozadavek.telo.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(pozadavek.telo.size()));
    } else if (pozadavek.metoda == "HEAD") {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    }
    curl_slist* hlavicky = nullptr;
    for (const auto& [jmeno, hodnota] : pozadavek.hlavicky)
        hlavicky = curl_slist_append(hlavicky, (jmeno + ": " + hodnota).constData());
    if (hlavicky)
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, hlavicky);

    // The buffer is local, so it is unhooked from the handle right after the transfer.
    char chyba[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, chyba);
    const CURLcode vysledek = curl_easy_perform(c);
    // The header list must stay alive until the transfer ends, which is why it is freed only here.
    curl_slist_free_all(hlavicky);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);

    long stav = 0;
    // The status is stored in the answer only when the transfer succeeded; otherwise the answer
    // keeps its default.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &stav);
    char* konecna = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &konecna) == CURLE_OK && konecna)
        odpoved.konecna_url = QString::fromUtf8(konecna);
    char* typ = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &typ) == CURLE_OK && typ)
        odpoved.typ_obsahu = QByteArray(typ);
    odpoved.telo = std::move(prenos.telo);
    curl_off_t delka = -1;
    // Left at curl's -1 when the server sent no length.
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &delka) == CURLE_OK)
        odpoved.delka = static_cast<qint64>(delka);
    if (vysledek == CURLE_OK) {
        odpoved.stav = static_cast<int>(stav);
        if (!odpoved.ok(pozadavek))
            odpoved.chyba = QStringLiteral("Server odpověděl stavem %1.").arg(stav);
    } else if (prenos.vyprselo) {
        odpoved.chyba = QStringLiteral("Server neodpověděl včas.");
    } else if (vysledek == CURLE_ABORTED_BY_CALLBACK) {
        odpoved.chyba = QStringLiteral("Přerušeno.");
    } else {
        odpoved.chyba = QString::fromUtf8(chyba[0] ? chyba : curl_easy_strerror(vysledek));
    }
    return odpoved;
}

} // namespace kal
