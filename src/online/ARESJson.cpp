/*
 * Talks to the ARES REST service in JSON. najit posts a name search for one hit and reads its IČ;
 * nacist gets one subject by IČ and fills a company record. Both go through dotaz, which maps 404
 * to nenalezeno. Anything that does not parse or lacks required fields becomes necitelne.
 */
#include "ARESJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace kal {

namespace {

const QString kCesta = QStringLiteral("/ekonomicke-subjekty-v-be/rest/ekonomicke-subjekty");

// A number or a text as the service writes it ("psc": 60200, "cisloDomovni": 12).
QString text(const QJsonValue& v) {
    // Strings are trimmed; numbers are written as integers, so 60200 gives "60200"; any other JSON
    // type gives an empty text.
    if (v.isString())
        return v.toString().trimmed();
    if (v.isDouble())
        return QString::number(v.toInteger());
    return {};
}

Trejstrik_ARES::Vysledek necitelne() {
    return {Trejstrik_ARES::Stav::necitelne, {}, {}};
}

// Sends the request and reads the answer with `precist`; 404 is the register's "no such firm".
template <typename F> Trejstrik_ARES::Vysledek dotaz(THttp_pozadavek p, TOpakovany_pozadavek& spojeni, F&& precist) {
    // Marking 404 as an accepted status lets it come back as an answer instead of a failed
    // request.
    p.prijate_stavy = {404};
    const auto odpoved = spojeni.odeslat(p);
    // No answer: a default-constructed Vysledek is returned.
    if (!odpoved)
        return {};
    if (odpoved->stav == 404)
        return {Trejstrik_ARES::Stav::nenalezeno, {}, {}};
    return precist(odpoved->telo);
}

} // namespace

QString TARES_json::nazev_soudu(const QString& kod) {
    // Court codes as they appear after the slash of a file mark; an unknown code gives an empty
    // text, which precist_subjekt treats as unreadable.
    static const std::pair<const char16_t*, const char16_t*> kSoudy[] = {
        {u"MSPH", u"Městský soud v Praze"},
        {u"KSPH", u"Krajský soud v Praze"},
        {u"KSCB", u"Krajský soud v Českých Budějovicích"},
        {u"KSPL", u"Krajský soud v Plzni"},
        {u"KSUL", u"Krajský soud v Ústí nad Labem"},
        {u"KSHK", u"Krajský soud v Hradci Králové"},
        {u"KSBR", u"Krajský soud v Brně"},
        {u"KSOS", u"Krajský soud v Ostravě"},
    };
    for (const auto& [k, nazev] : kSoudy)
        if (kod == QStringView(k))
            return QString::fromUtf16(nazev);
    return {};
}

Trejstrik_ARES::Vysledek TARES_json::najit(const QString& nazev, TOpakovany_pozadavek& spojeni) {
    THttp_pozadavek p;
    p.metoda = QByteArrayLiteral("POST");
    p.url = m_zaklad + kCesta + QStringLiteral("/vyhledat");
    // Built as JSON, so "&", quotes and Czech letters reach the register as typed.
    p.telo = QJsonDocument(QJsonObject{{QStringLiteral("obchodniJmeno"), nazev},
                                       {QStringLiteral("start"), 0},
                                       {QStringLiteral("pocet"), 1}})
                 .toJson(QJsonDocument::Compact);
    p.hlavicky = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
                  {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
    return dotaz(std::move(p), spojeni, [](const QByteArray& telo) { return precist_hledani(telo); });
}

Trejstrik_ARES::Vysledek TARES_json::precist_hledani(const QByteArray& odpoved) {
    QJsonParseError chyba;
    const QJsonDocument d = QJsonDocument::fromJson(odpoved, &chyba);
    if (chyba.error != QJsonParseError::NoError || !d.isObject())
        return necitelne();
    const QJsonObject o = d.object();
    const QJsonArray subjekty = o.value(QStringLiteral("ekonomickeSubjekty")).toArray();
    // toInteger(-1) keeps a missing count from looking like zero, so then the empty subject list
    // decides.
    if (o.value(QStringLiteral("pocetCelkem")).toInteger(-1) == 0 || subjekty.isEmpty())
        return {Stav::nenalezeno, {}, {}};
    // Only the first subject's IČ is used; an IČ of another JSON type reads as empty, which hledat
    // reports as not found.
    return {Stav::nalezeno, text(subjekty.first().toObject().value(QStringLiteral("ico"))), {}};
}

Trejstrik_ARES::Vysledek TARES_json::nacist(const QString& IC, bool moje_firma, TOpakovany_pozadavek& spojeni) {
    THttp_pozadavek p;
    p.url = m_zaklad + kCesta + u'/' + IC;
    p.hlavicky = {{QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
    return dotaz(std::move(p), spojeni, [&](const QByteArray& telo) { return precist_subjekt(IC, telo, moje_firma); });
}

Trejstrik_ARES::Vysledek TARES_json::precist_subjekt(const QString& IC, const QByteArray& odpoved, bool moje_firma) {
    QJsonParseError chyba;
    const QJsonDocument d = QJsonDocument::fromJson(odpoved, &chyba);
    if (chyba.error != QJsonParseError::NoError || !d.isObject())
        return necitelne();
    const QJsonObject o = d.object();
    bool cislo = false;
    // The legal form may come as a number or a text; a non-integer makes the answer unreadable, as
    // does an empty name.
    const int pravni_forma = text(o.value(QStringLiteral("pravniForma"))).toInt(&cislo);
    const QString nazev = text(o.value(QStringLiteral("obchodniJmeno")));
    if (!cislo || nazev.isEmpty())
        return necitelne();

    Vysledek v;
    v.stav = Stav::nalezeno;
    v.IC = IC;
    Tudaje_ARES& u = v.udaje;
    Tfirma& f = u.firma;
    f.IC = IC;
    f.nazev = nazev;

    // The VAT number as registered; the payer flag from the VAT register's state among the registrations.
    const QJsonObject registrace = o.value(QStringLiteral("seznamRegistraci")).toObject();
    const QString DIC = text(o.value(QStringLiteral("dic")));
    // The VAT number and payer flag are set only when platne_DIC accepts it; otherwise both keep
    // their defaults.
    if (ares::platne_DIC(DIC)) {
        f.DIC = DIC;
        f.platce_DPH = registrace.value(QStringLiteral("stavZdrojeDph")).toString() == u"AKTIVNI";
    }

    const QJsonObject sidlo = o.value(QStringLiteral("sidlo")).toObject();
    f.ulice = text(sidlo.value(QStringLiteral("nazevUlice")));
    f.cislo_domovni = text(sidlo.value(QStringLiteral("cisloDomovni")));
    const QString co = text(sidlo.value(QStringLiteral("cisloOrientacni")));
    // The letter is appended only after an orientation number: 12 and a give 12a.
    if (!co.isEmpty())
        f.cislo_orientacni = co + text(sidlo.value(QStringLiteral("cisloOrientacniPismeno")));
    f.PSC = text(sidlo.value(QStringLiteral("psc")));
    f.obec = text(sidlo.value(QStringLiteral("nazevObce")));
    f.cast_obce = text(sidlo.value(QStringLiteral("nazevCastiObce")));
    f.zeme = text(sidlo.value(QStringLiteral("nazevStatu")));
    // Falls back to Česká republika only for code CZ; other codes leave the country empty.
    if (f.zeme.isEmpty() && text(sidlo.value(QStringLiteral("kodStatu"))) == u"CZ")
        f.zeme = QStringLiteral("Česká republika");
    ares::dokoncit_adresu(u);

    // A partner lookup stops here; the legal-person flag and the registration entry are filled
    // only for one's own company.
    if (!moje_firma)
        return v;
    u.pravnicka_osoba = ares::pravnicka_osoba(pravni_forma);
    // The public-register entry names its court by code in the file mark, "C 12345/KSBR".
    QString znacka;
    for (const QJsonValue& z : o.value(QStringLiteral("dalsiUdaje")).toArray()) {
        const QJsonObject zaznam = z.toObject();
        // Only entries from the vr source count; the first with a non-empty file mark wins.
        if (zaznam.value(QStringLiteral("datovyZdroj")).toString() == u"vr") {
            znacka = text(zaznam.value(QStringLiteral("spisovaZnacka")));
            if (!znacka.isEmpty())
                break;
        }
    }
    // No file mark: the registration entry is built without a court, section or number.
    if (znacka.isEmpty()) {
        u.udaj_o_registraci = ares::udaj_o_registraci(u.pravnicka_osoba, {}, {}, {});
        return v;
    }
    // Section, number, slash, court code, with spaces around the slash allowed: "C 12345/KSBR"
    // gives C, 12345 and KSBR.
    static const QRegularExpression kZnacka(QStringLiteral("^(\\S+)\\s+(\\d+)\\s*/\\s*(\\S+)$"));
    const auto shoda = kZnacka.match(znacka);
    const QString soud = shoda.hasMatch() ? nazev_soudu(shoda.captured(3)) : QString();
    // A mark that does not match, or an unknown court code, makes the whole answer unreadable, not
    // just the entry.
    if (soud.isEmpty())
        return necitelne();
    u.udaj_o_registraci = ares::udaj_o_registraci(u.pravnicka_osoba, soud, shoda.captured(1), shoda.captured(2));
    return v;
}

} // namespace kal
