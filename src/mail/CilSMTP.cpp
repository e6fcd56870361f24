/*
 * Turns the server address setting into an ordered list of connection attempts, and each attempt
 * into the URL libcurl connects to. Plan_pokusu strips an optional scheme that forces the
 * encryption, then splits host and port, including bracketed and bare IPv6 addresses. It refuses
 * any host or port that cannot go into the URL, and repeats each chosen port kPokusuNaPort times.
 */
#include "CilSMTP.h"

#include <optional>

namespace kal {

QString Tcil_SMTP::url() const {
    const QString hostitel = server.contains(u':') ? u'[' + server + u']' : server;
    return (sifrovani == Sifrovani::implicitni_TLS ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) +
           hostitel + u':' + QString::number(port);
}

std::vector<Tcil_SMTP> Plan_pokusu(const QString& adresa) {
    using S = Tcil_SMTP::Sifrovani;
    QString a = adresa.trimmed();
    std::optional<S> vynucene;
    if (a.startsWith(QStringLiteral("smtps://"), Qt::CaseInsensitive)) {
        vynucene = S::implicitni_TLS;
        a.remove(0, 8);
    } else if (a.startsWith(QStringLiteral("smtp://"), Qt::CaseInsensitive)) {
        vynucene = S::STARTTLS;
        a.remove(0, 7);
    }
    if (a.endsWith(u'/'))
        a.chop(1);

    QString server = a;
    QString port_text;
    if (a.startsWith(u'[')) { // [IPv6] or [IPv6]:port
        const auto konec = a.indexOf(u']');
        if (konec < 0)
            return {};
        server = a.mid(1, konec - 1);
        const QString zbytek = a.mid(konec + 1);
        if (!zbytek.isEmpty()) {
            if (!zbytek.startsWith(u':'))
                return {};
            port_text = zbytek.mid(1);
            if (port_text.isEmpty())
                return {};
        }
    } else if (a.count(u':') == 1) {
        const auto dvojtecka = a.indexOf(u':');
        server = a.left(dvojtecka);
        port_text = a.mid(dvojtecka + 1);
        if (port_text.isEmpty())
            return {};
    }
    // A host name is letters, digits, dots, hyphens (and colons of an IPv6 address); anything else, such as a
    // space or a slash, would end up in the URL.
    if (server.isEmpty())
        return {};
    for (const QChar c : server) {
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u':' || c == u'_'))
            return {};
    }
    int port = 0;
    if (!port_text.isEmpty()) {
        bool ok = false;
        port = port_text.toInt(&ok);
        // toInt accepts a leading plus sign, which is refused here so that "+25" does not pass as
        // port 25.
        if (!ok || port < 1 || port > 65535 || port_text.startsWith(u'+'))
            return {};
    }

    std::vector<Tcil_SMTP> plan;
    const auto pridat = [&](int p, S s) {
        for (int i = 0; i < kPokusuNaPort; ++i)
            plan.push_back({server, p, s});
    };
    if (vynucene) {
        pridat(port != 0 ? port : (*vynucene == S::implicitni_TLS ? 465 : 587), *vynucene);
    } else if (port == 0 || port == 465) {
        pridat(465, S::implicitni_TLS);
        pridat(587, S::STARTTLS);
    } else {
        pridat(port, S::STARTTLS);
    }
    return plan;
}

} // namespace kal
