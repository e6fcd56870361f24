#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <utility>

namespace kal {

struct THttp_pozadavek {
    QByteArray metoda = QByteArrayLiteral("GET"); // "GET", "HEAD" or "POST"
    QString url;
    QByteArray telo;
    QList<std::pair<QByteArray, QByteArray>> hlavicky;
    // Error statuses the caller reads as an answer (the register's 404 for an unknown IČ, say) rather than as a
    // failed request.
    QList<int> prijate_stavy;
    // A file of certificate authorities trusted instead of the system's (a service with its own certificate).
    // Verification stays on either way.
    QString certifikaty;
    // Whether the server may compress the answer. Off where the body is compared with the length a HEAD request
    // announces: that length would be the compressed one.
    bool komprese = true;
};

struct THttp_odpoved {
    int stav = 0;  // HTTP status, 0 when no answer arrived
    QString chyba; // why the request failed; empty when an answer arrived
    QByteArray telo;
    QString konecna_url;   // after redirects
    qint64 delka = -1;     // the Content-Length the server announced, -1 when none
    QByteArray typ_obsahu; // the answer's Content-Type

    // An answer arrived with a success status or one the request accepts.
    bool ok(const THttp_pozadavek& p) const {
        return chyba.isEmpty() && ((stav >= 200 && stav < 300) || p.prijate_stavy.contains(stav));
    }
};

// One HTTP client: one curl handle, owned by one job on one thread and never shared. It follows redirects,
// verifies TLS certificates and host names, and sends the program's user agent. The read time-out is the
// longest wait for data once connected; the connect time-out bounds the connection set-up.
class THttp_klient final {
public:
    static const QByteArray kUzivatelskyAgent;

    // `zrusit`, when given, aborts a running transfer as soon as it turns true. A read time-out of 0 or less
    // waits for data as long as the connection stays up.
    THttp_klient(int spojeni_ms, int cteni_ms, const std::atomic_bool* zrusit = nullptr);
    ~THttp_klient();
    THttp_klient(const THttp_klient&) = delete;
    THttp_klient& operator=(const THttp_klient&) = delete;

    int spojeni_ms() const { return m_spojeni_ms; }
    int cteni_ms() const { return m_cteni_ms; }
    const QByteArray& referer() const { return m_referer; }
    void nastavit_referer(const QByteArray& referer) { m_referer = referer; }
    // Called on the transfer's thread whenever more of the answer arrived: bytes so far and the bytes expected
    // (0 while unknown).
    std::function<void(qint64 prijato, qint64 celkem)> prubeh;

    // Sends the request and waits for the whole answer.
    THttp_odpoved odeslat(const THttp_pozadavek& pozadavek);

private:
    struct Prenos;
    void* m_curl;
    int m_spojeni_ms;
    int m_cteni_ms;
    const std::atomic_bool* m_zrusit;
    QByteArray m_referer;
};

} // namespace kal
