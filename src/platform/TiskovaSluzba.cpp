/*
 * Talks to the CUPS scheduler through a fresh connection for each call, closed by the unique_ptr's
 * deleter when the call returns.
 */
#include "TiskovaSluzba.h"

#include <QFile>

#include <cups/cups.h>

#include <memory>

namespace kal {

namespace {

struct Zavrit_spojeni {
    void operator()(http_t* h) const { httpClose(h); }
};
using Spojeni = std::unique_ptr<http_t, Zavrit_spojeni>;

Spojeni pripojit() {
    // A blocking connect that waits at most 5000 ms, so an absent scheduler fails within seconds
    // instead of hanging.
    return Spojeni(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr));
}

} // namespace

bool Je_tiskova_sluzba() {
    return pripojit() != nullptr;
}

QStringList Seznam_tiskaren() {
    const Spojeni spojeni = pripojit();
    if (!spojeni)
        return {};
    cups_dest_t* cile = nullptr;
    const int pocet = cupsGetDests2(spojeni.get(), &cile);
    QStringList jmena;
    for (int i = 0; i < pocet; ++i)
        if (!cile[i].instance)
            jmena << QString::fromUtf8(cile[i].name);
    cupsFreeDests(pocet, cile);
    jmena.removeDuplicates();
    return jmena;
}

Vysledek_tisku Vytisknout_soubor(const QString& tiskarna, const QString& cesta, const QString& nazev_ulohy) {
    Vysledek_tisku v;
    const Spojeni spojeni = pripojit();
    if (!spojeni) {
        v.chyba = QStringLiteral("Tisková služba neodpovídá.");
        return v;
    }
    v.uloha = cupsPrintFile2(spojeni.get(), tiskarna.toUtf8().constData(), QFile::encodeName(cesta).constData(),
                             nazev_ulohy.toUtf8().constData(), 0, nullptr);
    // Any non-positive job number is normalised to 0, keeping ok() false, and the reason is taken
    // from the last CUPS error.
    if (v.uloha <= 0) {
        v.uloha = 0;
        v.chyba = QString::fromUtf8(cupsLastErrorString());
    }
    return v;
}

} // namespace kal
