/*
 * Loads the program's reference data into caller-supplied lists: banks, currencies, exchange
 * rates, VAT rates, document languages, country names and tips. Text files go through
 * nacist_radky, which decodes and splits them into lines; parsers such as banka_z_radku and
 * mena_z_radku turn lines into records. Loaders collect readable reasons rather than stopping at
 * the first problem, and nacist_referencni_data concatenates them. Order matters: nacist_kurzy
 * writes rates into the currencies nacist_meny just loaded, and nacist_zeme attaches country lists
 * to the languages nacist_jazyky loaded.
 */
#include "ReferencniData.h"

#include "SouboryKurzu.h"

#include "platform/IniSoubor.h"
#include "platform/Kodovani.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <algorithm>

namespace kal {

namespace {

// Every reason starts with the path in the platform's native separators, so the user sees which
// file failed.
QString chyba_souboru(const QString& cesta, const QString& duvod) {
    return QStringLiteral("Soubor „%1“: %2").arg(QDir::toNativeSeparators(cesta), duvod);
}

// Only files matching the mask, sorted by name, so loaders process files in name order. A folder
// that does not exist gives an empty list.
QStringList soubory(const QString& slozka, const QString& maska) {
    return QDir(slozka).entryList({maska}, QDir::Files, QDir::Name);
}

// The page words of the tips file.
constexpr std::pair<const char16_t*, Tstranka> kStrankyTipu[] = {{u"invoice", Tstranka::invoice},
                                                                 {u"customer invoices", Tstranka::customer_invoices},
                                                                 {u"supplier invoices", Tstranka::supplier_invoices},
                                                                 {u"partners", Tstranka::partners},
                                                                 {u"settings", Tstranka::settings}};

} // namespace

// Three failures are reported separately: a missing file, a file that cannot be opened, and a read
// error. chyba may be null when the caller does not need the reason.
std::optional<QStringList> nacist_radky(const QString& cesta, QString* chyba) {
    QFile f(cesta);
    if (!f.exists()) {
        if (chyba)
            *chyba = chyba_souboru(cesta, QStringLiteral("soubor neexistuje."));
        return std::nullopt;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (chyba)
            *chyba = chyba_souboru(cesta, f.errorString());
        return std::nullopt;
    }
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (chyba)
            *chyba = chyba_souboru(cesta, f.errorString());
        return std::nullopt;
    }
    QStringList radky = dekodovat_text(data).split(u'\n');
    // A final line break ends the last line; it does not start another.
    if (!radky.isEmpty() && radky.back().isEmpty())
        radky.removeLast();
    // Splitting on LF and then dropping a trailing CR handles both line endings. For example,
    // "a\r\nb\r\n" splits into "a\r", "b\r" and "", the empty last entry is removed, and the
    // result is "a", "b". An empty file yields no lines.
    for (QString& r : radky) {
        if (r.endsWith(u'\r'))
            r.chop(1);
    }
    return radky;
}

// The layout is fixed: four characters of code, one skipped character, then the name. A line
// shorter than five characters gives an empty name. Only the first ';' splits, so any later ones
// stay in the BIC.
Tbanka banka_z_radku(const QString& radek, const QString& zeme) {
    Tbanka b;
    b.zeme = zeme;
    b.BC = radek.left(4);
    const QString zbytek = radek.mid(5);
    const qsizetype strednik = zbytek.indexOf(u';');
    if (strednik >= 0) {
        b.nazev_banky = zbytek.left(strednik);
        b.BIC = zbytek.mid(strednik + 1);
    } else {
        b.nazev_banky = zbytek;
    }
    return b;
}

std::optional<Tmena> mena_z_radku(const QString& radek) {
    const QStringList pole = radek.split(u';');
    // Fields are split on ';'. value() turns missing fields into empty strings, so only the code
    // is required.
    if (pole.value(0).isEmpty())
        return std::nullopt;
    Tmena m;
    m.kod = pole.at(0);
    m.zkratka = pole.value(1);
    // A non-numeric format reads as 0 through toInt. Values are clamped to 0–3, and the
    // negative-number format below to 0–15.
    m.format = static_cast<std::uint8_t>(std::clamp(pole.value(2).trimmed().toInt(), 0, 3));
    m.format_zaporneho_cisla = static_cast<std::uint8_t>(std::clamp(pole.value(3).trimmed().toInt(), 0, 15));
    // Only the first character of a separator field is used, and an empty field keeps the Tmena
    // default.
    if (!pole.value(4).isEmpty())
        m.desetinny_oddelovac = pole.at(4).at(0);
    if (!pole.value(5).isEmpty())
        m.tisicinny_oddelovac = pole.at(5).at(0);
    QString platidlo = pole.value(6);
    platidlo.remove(u' ');
    // Spaces are removed before parsing with '.' as the decimal separator. Text that fails to
    // parse gives a zero Money.
    m.nejmensi_platidlo = Money::zTextu(platidlo, u'.').value_or(Money());
    // Rounding is always the raw value Money::Scale / 100, whatever the line holds.
    m.zaokrouhleni = Money::fromRaw(Money::Scale / 100);
    return m;
}

QStringList nacist_banky(const QString& slozka_programu, std::vector<std::shared_ptr<Tbanka>>& banky) {
    // The list is cleared first, so a failed reload leaves no stale banks. An unreadable file adds
    // a reason, and the remaining files are still read.
    banky.clear();
    const QString slozka = slozka_programu + kSlozkaBank;
    const QStringList nazvy = soubory(slozka, QStringLiteral("*.dat"));
    if (nazvy.isEmpty())
        return {chyba_souboru(slozka + QStringLiteral("*.dat"), QStringLiteral("žádný soubor bank nebyl nalezen."))};
    QStringList chyby;
    for (const QString& nazev : nazvy) {
        QString chyba;
        const auto radky = nacist_radky(slozka + nazev, &chyba);
        if (!radky) {
            chyby << chyba;
            continue;
        }
        const QString zeme = nazev.left(nazev.indexOf(u'.'));
        for (const QString& r : *radky)
            banky.push_back(std::make_shared<Tbanka>(banka_z_radku(r, zeme)));
    }
    return chyby;
}

QStringList nacist_meny(const QString& slozka_programu, std::vector<std::shared_ptr<Tmena>>& meny) {
    meny.clear();
    QString chyba;
    const auto radky = nacist_radky(slozka_programu + kSouborMen, &chyba);
    // A missing or unreadable file returns its reason at once. Lines without a code are skipped,
    // and a file with no usable line is an error of its own.
    if (!radky)
        return {chyba};
    for (const QString& r : *radky) {
        if (auto m = mena_z_radku(r))
            meny.push_back(std::make_shared<Tmena>(std::move(*m)));
    }
    if (meny.empty())
        return {chyba_souboru(slozka_programu + kSouborMen, QStringLiteral("neobsahuje žádnou měnu."))};
    return {};
}

QStringList nacist_kurzy(const QString& slozka_dat, std::vector<std::shared_ptr<Tmena>>& meny) {
    // Unlike the other loaders this does not clear anything: it only sets kurz and mnozstvi on
    // currencies already loaded. A missing file is not an error.
    const QString cesta = slozka_dat + kSouborKurzu;
    if (!QFile::exists(cesta))
        return {};
    QString chyba;
    const auto radky = nacist_radky(cesta, &chyba);
    if (!radky)
        return {chyba};
    for (const QString& r : *radky) {
        const QStringList pole = r.split(u';');
        // Bad lines are skipped silently: fewer than three fields, a rate that does not parse or
        // is negative, or a quantity that is present but not a positive integer.
        if (pole.size() < 3)
            continue;
        const auto kurz = Money::zTextu(pole.at(2).trimmed());
        if (!kurz || kurz->raw() < 0)
            continue;
        int mnozstvi = 1;
        if (pole.size() >= 4 && !pole.at(3).trimmed().isEmpty()) {
            bool ok = false;
            mnozstvi = pole.at(3).trimmed().toInt(&ok);
            if (!ok || mnozstvi <= 0)
                continue;
        }
        // Field 1 is matched against the currency codes, and field 0 is not used. Only the first
        // matching currency is updated, and a later line for the same code overwrites an earlier
        // one.
        for (const auto& m : meny) {
            if (m->kod == pole.at(1)) {
                m->kurz = *kurz;
                m->mnozstvi = mnozstvi;
                break;
            }
        }
    }
    return {};
}

QStringList nacist_sazby_DPH(const QString& slozka_programu, QStringList& sazby) {
    sazby.clear();
    const QString cesta = slozka_programu + kSouborSazebDPH;
    QString chyba;
    const auto radky = nacist_radky(cesta, &chyba);
    if (!radky)
        return {chyba};
    // Blank lines are ignored, and rates are kept as trimmed text, not Money. One invalid rate
    // clears the whole list and returns a single reason, so a partly read list never remains.
    for (const QString& r : *radky) {
        const QString s = r.trimmed();
        if (s.isEmpty())
            continue;
        if (!Money::zTextu(s)) {
            sazby.clear();
            return {chyba_souboru(cesta, QStringLiteral("„%1“ není sazba DPH.").arg(s))};
        }
        sazby << s;
    }
    if (sazby.isEmpty())
        return {chyba_souboru(cesta, QStringLiteral("neobsahuje žádnou sazbu DPH."))};
    return {};
}

QStringList nacist_jazyky(const QString& slozka_programu, std::vector<std::shared_ptr<Tjazyk>>& jazyky) {
    jazyky.clear();
    const QString slozka = slozka_programu + kSlozkaJazyku;
    QStringList chyby;
    for (const QString& nazev : soubory(slozka, QStringLiteral("*.ini"))) {
        TIniSoubor ini(slozka + nazev);
        if (!ini.nacist()) {
            chyby << chyba_souboru(slozka + nazev, QStringLiteral("nelze přečíst."));
            continue;
        }
        auto j = std::make_shared<Tjazyk>();
        // The code is the file name without its four-character ".ini" suffix, so "cs.ini" gives
        // "cs".
        j->kod = nazev.chopped(4);
        j->nazev = ini.cist(QStringLiteral("Name"), QStringLiteral("cs"));
        j->format_data = ini.cist(QStringLiteral("Basic data"), QStringLiteral("date_format"));
        // Month names are stored at indices 1 through 12, keyed in the ini by the month number.
        for (int i = 1; i <= 12; ++i) {
            j->mesice_kratky_format[i] = ini.cist(QStringLiteral("Short month names"), QString::number(i));
            j->mesice_dlouhy_format[i] = ini.cist(QStringLiteral("Long month names"), QString::number(i));
        }
        const QString preklad = QStringLiteral("Translation");
        for (const QString& klic : ini.klice(preklad))
            j->preklad.pridat(klic, ini.cist(preklad, klic));
        jazyky.push_back(std::move(j));
    }
    const bool ma_cestinu = std::any_of(jazyky.begin(), jazyky.end(), [](const auto& j) { return j->kod == u"cs"; });
    // A missing "cs" language is reported only when no file failed, so an unreadable cs.ini is not
    // reported twice.
    if (!ma_cestinu && chyby.isEmpty())
        chyby << chyba_souboru(slozka + QStringLiteral("cs.ini"), QStringLiteral("soubor neexistuje."));
    return chyby;
}

QStringList nacist_zeme(const QString& slozka_programu, std::vector<std::shared_ptr<Tjazyk>>& jazyky) {
    QStringList chyby;
    for (const QString& nazev : soubory(slozka_programu, QStringLiteral("countries-*.dat"))) {
        // "countries-" is ten characters long, so mid(10, 2) takes the two letters that follow;
        // "countries-de.dat" gives "de". Languages that are not loaded are skipped without a
        // reason.
        const QString kod = nazev.mid(10, 2);
        const auto j = std::find_if(jazyky.begin(), jazyky.end(), [&kod](const auto& x) { return x->kod == kod; });
        if (j == jazyky.end())
            continue;
        QString chyba;
        const auto radky = nacist_radky(slozka_programu + nazev, &chyba);
        if (!radky) {
            chyby << chyba;
            continue;
        }
        (*j)->zeme.vymazat();
        for (const QString& r : *radky) {
            // Each line is a two-character code, one skipped character, then the name. Lines
            // shorter than three characters are skipped.
            if (r.size() >= 3)
                (*j)->zeme.pridat(r.left(2), r.mid(3));
        }
    }
    return chyby;
}

QStringList nacist_tipy(const QString& slozka_programu, std::vector<Ttip>& tipy,
                        const std::function<QString(const QString&)>& prepis) {
    tipy.clear();
    const QString cesta = slozka_programu + kSouborTipu;
    QFile f(cesta);
    if (!f.exists())
        return {chyba_souboru(cesta, QStringLiteral("soubor neexistuje."))};
    if (!f.open(QIODevice::ReadOnly))
        return {chyba_souboru(cesta, f.errorString())};
    const QByteArray data = f.readAll();
    pugi::xml_document doc;
    // The raw bytes go to pugixml without nacist_radky's decoding. A parse error reports pugixml's
    // description and the byte offset.
    const pugi::xml_parse_result r = doc.load_buffer(data.constData(), static_cast<std::size_t>(data.size()));
    if (!r)
        return {
            chyba_souboru(cesta, QStringLiteral("%1 (znak %2)").arg(QString::fromUtf8(r.description())).arg(r.offset))};
    const pugi::xml_node koren = doc.document_element();
    // Each element child of the root with non-empty "text_cs" becomes a tip. Other node kinds and
    // empty texts are skipped.
    for (const pugi::xml_node uzel : koren.children()) {
        if (uzel.type() != pugi::node_element)
            continue;
        const QString text = QString::fromUtf8(uzel.child("text_cs").text().get()).trimmed();
        if (text.isEmpty())
            continue;
        Ttip t;
        t.text = prepis ? prepis(text) : text;
        const pugi::xml_node stranky = uzel.child("pages");
        if (!stranky) {
            // Without a "pages" element the tip shows on all five pages. Unknown page words are
            // ignored, so a tip can end up with no pages.
            for (const auto& [slovo, s] : kStrankyTipu)
                t.stranky |= stranka_bit(s);
        } else {
            for (const pugi::xml_node s : stranky.children()) {
                const QString text_stranky = QString::fromUtf8(s.text().get()).trimmed();
                for (const auto& [slovo, st] : kStrankyTipu) {
                    if (text_stranky == QStringView(slovo))
                        t.stranky |= stranka_bit(st);
                }
            }
        }
        tipy.push_back(std::move(t));
    }
    return {};
}

QStringList nacist_referencni_data(Tkontext& k) {
    QStringList chyby;
    chyby << nacist_banky(k.slozka_programu, k.banky);
    chyby << nacist_meny(k.slozka_programu, k.meny);
    // This must follow nacist_meny because it writes into the currencies just loaded.
    chyby << nacist_kurzy(k.slozka_dat, k.meny);
    // Without the history the current rates serve, so an unreadable one does not stop the start.
    nacist_historii_kurzu(k.slozka_dat, k.historie_kurzu);
    chyby << nacist_sazby_DPH(k.slozka_programu, k.sazby_DPH);
    chyby << nacist_jazyky(k.slozka_programu, k.jazyky);
    // This must follow nacist_jazyky because country lists attach only to languages already
    // loaded.
    chyby << nacist_zeme(k.slozka_programu, k.jazyky);
    return chyby;
}

} // namespace kal
