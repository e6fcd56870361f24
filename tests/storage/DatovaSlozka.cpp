/*
 * Provides the test doubles for document storage: ZapisovaneDoklady builds invoices and cash
 * documents from (number, partner) pairs, and it logs writes instead of touching files.
 * DatovaSlozka's constructor fills a scratch folder and a context with the reference data the
 * storage code looks up. With the fixture it also registers two own companies and loads the firm
 * list. The partner and folder objects declared in the header take the address of doklady, which
 * is declared before them, so it already exists when they are built.
 */
#include "DatovaSlozka.h"

#include <QFile>
#include <QFileInfo>

namespace kal::test {

void ZapisovaneDoklady::Nacist_faktury(Tkontext& kontext, Tchyby_souboru&) {
    // Only invoice loads are counted, so a test can tell how often invoices were read; cash
    // document loads leave cteni alone.
    ++cteni;
    // Each load replaces the context's invoices rather than appending, so loading twice does not
    // duplicate them.
    kontext.faktury.clear();
    for (const auto& [cislo, partner] : faktury) {
        auto f = std::make_shared<Tfaktura>();
        f->cislo = cislo;
        // The partner is looked up in the context at load time, so partners must already be in the
        // context for the link to be made.
        f->partner = kontext.partner(partner);
        kontext.faktury.push_back(f);
    }
}

void ZapisovaneDoklady::Nacist_pokladni_doklady(Tkontext& kontext, Tchyby_souboru&) {
    kontext.pokladni_doklady.clear();
    for (const auto& [cislo, partner] : pokladni_doklady) {
        auto d = std::make_shared<Tpokladni_doklad>();
        d->cislo = cislo;
        d->partner = kontext.partner(partner);
        kontext.pokladni_doklady.push_back(d);
    }
}

Vysledek_zapisu ZapisovaneDoklady::Ulozit_fakturu(Tkontext&, const Tfaktura& faktura) {
    // Only numbers listed in selhat fail, and a failed write is not added to zapsane, so zapsane
    // holds successful writes alone.
    if (selhat.contains(faktura.cislo))
        return {QStringLiteral("Fakturu %1 nelze zapsat.").arg(faktura.cislo)};
    zapsane.push_back(QStringLiteral("faktura ") + faktura.cislo);
    return {};
}

Vysledek_zapisu ZapisovaneDoklady::Ulozit_pokladni_doklad(Tkontext&, const Tpokladni_doklad& doklad) {
    zapsane.push_back(QStringLiteral("doklad ") + doklad.cislo);
    return {};
}

DatovaSlozka::DatovaSlozka(bool s_fixturou) {
    // Without the fixture the scratch folder stays empty, and the firm list is not loaded further
    // down.
    if (s_fixturou)
        data.kopirovat_fixture(QStringLiteral(KAL_STORAGE_DATA "/data"));
    kontext.slozka_dat = data.cesta();
    // The lambda captures the context by reference and appends each bank to kontext.banky, giving
    // two banks in the order they are written.
    const auto banka = [&](const char* BC, const char* BIC) {
        auto b = std::make_shared<Tbanka>();
        b->BC = QString::fromLatin1(BC);
        b->BIC = QString::fromLatin1(BIC);
        b->zeme = QStringLiteral("CZ");
        kontext.banky.push_back(b);
    };
    banka("0800", "GIBACZPX");
    banka("2010", "FIOBCZPP");
    for (const char* kod : {"CZK", "EUR", "USD"}) {
        auto m = std::make_shared<Tmena>();
        m->kod = QString::fromLatin1(kod);
        kontext.meny.push_back(m);
    }
    auto cs = std::make_shared<Tjazyk>();
    cs->kod = QStringLiteral("cs");
    cs->zeme.pridat(QStringLiteral("CZ"), QStringLiteral("Česká republika"));
    cs->zeme.pridat(QStringLiteral("SK"), QStringLiteral("Slovenská republika"));
    kontext.jazyky.push_back(cs);
    // Both own companies are listed before the firm list is read; load errors go into a local list
    // that is then discarded.
    if (s_fixturou) {
        pridat_moji_firmu(QStringLiteral("CZ"), QStringLiteral("12345678"));
        pridat_moji_firmu(QStringLiteral("CZ"), QStringLiteral("87654321"));
        Tchyby_souboru chyby;
        partneri.Nacist_firmy(chyby);
    }
}

bool DatovaSlozka::existuje(const QString& relativni) const {
    return QFileInfo::exists(cesta(relativni));
}

QString DatovaSlozka::text(const QString& relativni) const {
    return QString::fromUtf8(data.cist(relativni));
}

void DatovaSlozka::pridat_moji_firmu(const QString& zeme, const QString& IC) {
    // The third member is left default-constructed.
    kontext.moje_firmy.push_back({zeme, IC, {}});
}

} // namespace kal::test
