/*
 * Turns an invoice and its partner into e-mail texts. It fills a template's placeholders from the
 * invoice, picks the partner's or the company's template for sending and for reminders, and builds
 * the template list a manual reminder offers. Pouzit_obecnou_sablonu and Upravit_sablonu_partnera
 * both set pouzit_obecny on the partner's outgoing-document template, and Sablona_odeslani and
 * Zobrazena_sablona_partnera read that flag to choose which texts apply.
 */
#include "Sablony.h"

#include "model/CastkyDokladu.h"
#include "model/KonceRadku.h"
#include "model/Kontext.h"
#include "model/TextCastky.h"

#include <algorithm>
#include <cstdlib>

namespace kal {

namespace {

// Null reminders are dropped here. The merge in Sablony_rucni_upominky compares the pocet_dni of
// the two lists' heads, so it expects the order Seradit leaves to be ascending by day count.
Tupominky serazene(const Tupominky& upominky) {
    Tupominky kopie;
    for (const auto& u : upominky)
        if (u)
            kopie.push_back(u);
    Seradit(kopie);
    return kopie;
}

} // namespace

// The position of each name is the case number in the switch inside Promenne, so adding a
// placeholder needs a matching case. The default case serves index 7.
const QStringList& Nazvy_promennych() {
    static const QStringList nazvy{QStringLiteral("{doklad}"),      QStringLiteral("{doklad-2pad}"),
                                   QStringLiteral("{doklad-4pad}"), QStringLiteral("{cislo}"),
                                   QStringLiteral("{popis}"),       QStringLiteral("{cena}"),
                                   QStringLiteral("{jmeno}"),       QStringLiteral("{nazev_firmy}")};
    return nazvy;
}

QString Popis_pro_email(const Tfaktura& faktura) {
    if (!faktura.popis.isEmpty() || faktura.polozky.empty())
        return faktura.popis;
    return faktura.polozky.front().popis;
}

QString Promenne(const Tfaktura& f, const QString& text, const QString& jmeno, const QString& nazev_firmy) {
    const QStringList& nazvy = Nazvy_promennych();
    // Only what a placeholder needs is worked out: a template without "{cena}" must not fail on a total.
    const auto hodnota = [&](qsizetype i) -> QString {
        switch (i) {
        case 0:
            return typ_v_nominativu(f.typ);
        case 1:
            return typ_v_genitivu(f.typ);
        case 2:
            return typ_v_akuzativu(f.typ);
        case 3:
            return f.cislo;
        case 4:
            return Popis_pro_email(f);
        case 5:
            // This is the only case that computes the document total, and it runs only when the
            // text holds "{cena}".
            return Formatovat_castku_s_menou(Cena_dokladu(f), f.mena.get());
        case 6:
            return jmeno;
        default:
            return nazev_firmy;
        }
    };
    // One placeholder after the other over the whole text, so a value is scanned only for the placeholders
    // that come after its own.
    QString vysledek = text;
    for (qsizetype i = 0; i < nazvy.size(); ++i) {
        if (vysledek.contains(nazvy[i]))
            vysledek.replace(nazvy[i], hodnota(i));
    }
    return vysledek;
}

QString Promenne(const Tkontext& kontext, const Tfaktura& faktura, const QString& text) {
    return Promenne(faktura, text, kontext.globalni.name, kontext.moje_firma.nazev);
}

// Czech plural forms apply: 1 gives "den", 2 to 4 give "dny", and 5 or more give "dnů". For
// example, −3 gives "Upomínka 3 dny před".
QString Titulek_upominky(int pocet_dni) {
    if (pocet_dni == 0)
        return QStringLiteral("Upomínka na den splatnosti");
    const int n = std::abs(pocet_dni);
    const QString jednotka = n == 1 ? QStringLiteral("den") : n <= 4 ? QStringLiteral("dny") : QStringLiteral("dnů");
    const QString smer = pocet_dni < 0 ? QStringLiteral("před") : QStringLiteral("po");
    return QStringLiteral("Upomínka %1 %2 %3").arg(n).arg(jednotka, smer);
}

Ttext_emailu Text_upominky(const Tupominka& u) {
    // A reminder linked to a company reminder sends that one's texts, not its own subject and
    // body.
    if (u.pouzit_obecnou)
        return {u.pouzit_obecnou->predmet, u.pouzit_obecnou->telo};
    return {u.predmet, u.telo};
}

Ttext_emailu Sablona_odeslani(const Tpartner* partner, const Tsablona_emailu& obecna) {
    if (partner && !partner->odchozi_doklad.pouzit_obecny)
        return {partner->odchozi_doklad.predmet, partner->odchozi_doklad.telo};
    return {obecna.predmet, obecna.telo};
}

std::vector<Tsablona_upominky> Sablony_rucni_upominky(const Tpartner* partner, const Tupominky& obecne) {
    std::vector<Tsablona_upominky> sablony;
    // The empty entry is marked prazdna. Its count of 0 is never compared, because the skip test
    // below looks back only once a real entry exists.
    sablony.push_back({QString(), {}, 0, true, false});
    const Tupominky vlastni = partner ? serazene(partner->upominky) : Tupominky{};
    const Tupominky spolecne = serazene(obecne);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < vlastni.size() || j < spolecne.size()) {
        // At equal counts the partner's reminder is taken first. The company's reminder with the
        // same count then fails the skip test below.
        const bool partnerova =
            j == spolecne.size() || (i < vlastni.size() && vlastni[i]->pocet_dni <= spolecne[j]->pocet_dni);
        const Tupominka& u = partnerova ? *vlastni[i++] : *spolecne[j++];
        // Any entry whose count is not above the last one added is skipped, including duplicates
        // within one list. For example, partner {−3, 5} and company {−3, 0, 5} give the entries −3
        // (partner), 0 (company) and 5 (partner).
        if (sablony.size() > 1 && u.pocet_dni <= sablony.back().pocet_dni)
            continue;
        // Company reminders use their own texts directly. Only a partner's reminder can point at a
        // linked company reminder.
        const Ttext_emailu text = partnerova ? Text_upominky(u) : Ttext_emailu{u.predmet, u.telo};
        sablony.push_back({Titulek_upominky(u.pocet_dni), text, u.pocet_dni, false, partnerova});
    }
    return sablony;
}

int Predvybrana_sablona(const std::vector<Tsablona_upominky>& sablony) {
    // With the empty entry first, a list holding exactly one real template gives index 1. Two or
    // more real templates give 0.
    const auto pocet = std::count_if(sablony.begin(), sablony.end(), [](const auto& s) { return !s.prazdna; });
    if (pocet != 1)
        return 0;
    const auto it = std::find_if(sablony.begin(), sablony.end(), [](const auto& s) { return !s.prazdna; });
    return static_cast<int>(it - sablony.begin());
}

void Pouzit_obecnou_sablonu(Tpartner& partner, bool pouzit, const Tsablona_emailu& obecna) {
    Tsablona_emailu& s = partner.odchozi_doklad;
    if (pouzit) {
        s.predmet = obecna.predmet;
        // The body is stored with single line feeds, the same form Upravit_sablonu_partnera keeps.
        s.telo = s_lf(obecna.telo);
    }
    s.pouzit_obecny = pouzit;
}

void Upravit_sablonu_partnera(Tpartner& partner, const QString& predmet, const QString& telo,
                              const Tsablona_emailu& obecna) {
    Tsablona_emailu& s = partner.odchozi_doklad;
    s.predmet = predmet;
    s.telo = s_lf(telo);
    // The company body is normalised the same way before comparing, so a difference that is only
    // in line endings still counts as following the company template.
    s.pouzit_obecny = s.predmet == obecna.predmet && s.telo == s_lf(obecna.telo);
}

Ttext_emailu Zobrazena_sablona_partnera(const Tpartner& partner, const Tsablona_emailu& obecna) {
    return Sablona_odeslani(&partner, obecna);
}

} // namespace kal
