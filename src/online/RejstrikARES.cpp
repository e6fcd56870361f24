/*
 * Helpers for the business-register lookup. They pick the back-end from the service settings, turn
 * what the user typed into an IČ, reduce a configured address to its base, and build the
 * registration sentence from court, section and file number. None of them keeps state.
 * dokoncit_adresu finishes a record after a back-end has filled it.
 */
#include "RejstrikARES.h"

#include "ARESJson.h"
#include "ARESXml.h"

#include "platform/Vzory.h"

#include <QRegularExpression>
#include <QUrl>

namespace kal {

std::unique_ptr<Trejstrik_ARES> vytvorit_rejstrik_ARES(const Tadresy_sluzeb& sluzby) {
    // Each back-end gets only the scheme, host and port of its own configured address, so any path
    // written in the settings is dropped.
    if (sluzby.ARES_XML_rozhrani)
        return std::make_unique<TARES_xml>(ares::zaklad_adresy(sluzby.ARES_XML));
    return std::make_unique<TARES_json>(ares::zaklad_adresy(sluzby.ARES));
}

namespace ares {

QString upravit_vstup(const QString& text) {
    qsizetype zacatek = 0;
    qsizetype konec = text.size();
    while (zacatek < konec && text[zacatek].unicode() < 0x21)
        ++zacatek;
    while (konec > zacatek && text[konec - 1].unicode() < 0x21)
        --konec;
    QString t = text.mid(zacatek, konec - zacatek);
    // Each of the eight digits may be followed by one space, so "1 2 3 4 5 6 7 8" matches too;
    // text with letters or a ninth digit keeps its spaces.
    static const QRegularExpression kOsmCislic(QStringLiteral("^([0-9] ?){8}$"));
    if (kOsmCislic.match(t).hasMatch())
        t.remove(u' ');
    return t;
}

bool je_cislo(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString doplnit_IC(const QString& cislo) {
    QString t = cislo;
    // Leading zeros are stripped only while the text is longer than eight, so "0012345678" gives
    // "12345678", while "1234567890" stays ten digits because rightJustified does not cut.
    while (t.size() > 8 && t.front() == u'0')
        t.remove(0, 1);
    return t.rightJustified(8, u'0');
}

QString zaklad_adresy(const QString& adresa) {
    const QUrl url(adresa.trimmed());
    // Anything QUrl cannot split into a scheme and a host is used as typed, only trimmed.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return adresa.trimmed();
    QUrl zaklad;
    zaklad.setScheme(url.scheme());
    zaklad.setHost(url.host());
    // QUrl::port() is -1 when the address names no port, and setting -1 leaves the base without
    // one.
    zaklad.setPort(url.port());
    return zaklad.toString();
}

bool platne_DIC(const QString& DIC) {
    return vzory().DIC(DIC);
}

QString soud_v_7_pade(const QString& soud) {
    if (soud.isEmpty())
        return soud;
    QString zbytek = soud.mid(1);
    // Only the first space gets "m" before it, and only the first "soud" is lengthened: "Městský
    // soud v Praze" gives "městským soudem v Praze".
    if (const auto mezera = zbytek.indexOf(u' '); mezera >= 0)
        zbytek.replace(mezera, 1, QStringLiteral("m "));
    QString vysledek = soud.left(1).toLower() + zbytek;
    if (const auto i = vysledek.indexOf(QStringLiteral("soud")); i >= 0)
        vysledek.replace(i, 4, QStringLiteral("soudem"));
    return vysledek;
}

QString udaj_o_registraci(bool pravnicka, const QString& soud, const QString& oddil, const QString& vlozka) {
    const QString zacatek =
        pravnicka ? QStringLiteral("Společnost je zapsána v ") : QStringLiteral("Podnikatel je zapsán v ");
    if (soud.isEmpty())
        return zacatek + QStringLiteral("živnostenském rejstříku.");
    return zacatek + QStringLiteral("obchodním rejstříku vedeném ") + soud_v_7_pade(soud) + QStringLiteral(" v odd. ") +
           oddil + QStringLiteral(", vložce ") + vlozka + u'.';
}

void dokoncit_adresu(Tudaje_ARES& udaje) {
    Tfirma& f = udaje.firma;
    // A part of the municipality that only repeats its name is dropped, so the address does not
    // show the name twice.
    if (f.cast_obce == f.obec)
        f.cast_obce.clear();
    udaje.doplnit_udaje = f.cislo_domovni.isEmpty() || f.PSC.isEmpty() || f.obec.isEmpty();
}

} // namespace ares

} // namespace kal
