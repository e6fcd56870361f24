/*
 * Loads and saves the program-wide settings kept in the data folder. The INI file "settings.ini"
 * has a basic and an SMTP section. "account settings.ini" holds one flag whose change time is the
 * file's modification time. Two plain-text files are read line by line: one holds the application
 * password digest, the other the synchronisation account's e-mail and digest.
 * nacist_globalni_nastaveni pulls all of them into one TGlobalni_nastaveni and collects error
 * messages instead of stopping. Each save function writes one file and returns a Vysledek_zapisu.
 * Whether "settings.ini" exists decides a first run, and a first run skips all reading.
 */
#include "GlobalniNastaveni.h"

#include "model/KonceRadku.h"
#include "platform/IniSoubor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kal {

namespace {

// ulozit_nastaveni erases exactly these two sections before writing them again; other sections of
// the file are left alone.
const QString kZakladni = QStringLiteral("Basic data");
const QString kSMTP = QStringLiteral("SMTP");

// nullopt only when the file cannot be opened; an empty file gives an empty array.
std::optional<QByteArray> cist_soubor(const QString& cesta) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// Lines as the program has always counted them: CR LF, LF or CR end a line; a final line break does not start
// another one.
QStringList radky(QByteArray data) {
    // Those three leading bytes are dropped before decoding so they do not become part of the
    // first line.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QString text = s_lf(QString::fromUtf8(data));
    // An empty file gives no lines rather than one empty line, which matters to the line count in
    // nacist_prihlaseni.
    if (text.isEmpty())
        return {};
    if (text.endsWith(u'\n'))
        text.chop(1);
    // Splitting on '\n' alone keeps empty lines in the middle: "a\n\nb" gives ["a", "", "b"],
    // while "a\n" gives just ["a"].
    return text.split(u'\n');
}

QString chyba_cteni(const QString& cesta) {
    return QStringLiteral("Soubor %1 nelze přečíst.").arg(cesta);
}

} // namespace

bool je_prvni_spusteni(const QString& slozka_dat) {
    return !QFileInfo::exists(slozka_dat + kSouborNastaveni);
}

QStringList nacist_globalni_nastaveni(const QString& slozka_dat, TGlobalni_nastaveni& n) {
    QStringList chyby;
    // On a first run only ucet_heslo is cleared; every other field of n keeps what the caller put
    // in it.
    if (je_prvni_spusteni(slozka_dat)) {
        n.ucet_heslo.clear();
        return chyby;
    }
    TIniSoubor ini(slozka_dat + kSouborNastaveni);
    // A read failure is reported but reading goes on, so the fields below take whatever ini.cist
    // returns for a file it could not read.
    if (!ini.nacist())
        chyby.append(chyba_cteni(ini.cesta()));
    // It may hold the mail password.
    zajistit_soukromi(ini.cesta());
    n.default_company = ini.cist(kZakladni, QStringLiteral("default_company"));
    n.name = ini.cist(kZakladni, QStringLiteral("name"));
    n.printer = ini.cist(kZakladni, QStringLiteral("printer"));
    n.automatically_save_PDF_to_the_selected_location =
        ini.cist_bool(kZakladni, QStringLiteral("automatically_save_PDF_to_the_selected_location"));
    n.the_opening_screen = ini.cist_cislo(kZakladni, QStringLiteral("the_opening_screen"));
    n.PDF_location = ini.cist(kZakladni, QStringLiteral("PDF_location"));
    // A PDF location that is not an existing folder at load time is dropped, so callers see either
    // an empty path or a directory.
    if (!n.PDF_location.isEmpty() && !QFileInfo(n.PDF_location).isDir())
        n.PDF_location.clear();
    n.smtp_address = ini.cist(kSMTP, QStringLiteral("address"));
    n.smtp_login = ini.cist(kSMTP, QStringLiteral("login"));
    n.smtp_password_is_used = ini.cist_bool(kSMTP, QStringLiteral("password_is_used"));
    n.smtp_password = ini.cist(kSMTP, QStringLiteral("password"));
    n.smtp_send_copy_to = ini.cist(kSMTP, QStringLiteral("send_copy_to"));
    n.smtp_CA_file = ini.cist(kSMTP, QStringLiteral("CA_file"));

    QString chyba;
    // When the account file gives no settings, n.tykani and n.tykani_zmeneno keep their previous
    // values. Only a file that could not be read leaves a message in chyba.
    if (const auto ucet = nacist_nastaveni_uctu(slozka_dat, &chyba)) {
        n.tykani = ucet->tykani;
        n.tykani_zmeneno = ucet->zmeneno;
    }
    if (!chyba.isEmpty())
        chyby.append(chyba);

    n.heslo_aplikace = nacist_heslo_aplikace(slozka_dat);
    // E-mail and digest are restored together or both cleared, never one of them alone.
    if (const auto p = nacist_prihlaseni(slozka_dat)) {
        n.ucet_email = p->email;
        n.ucet_heslo = p->otisk;
    } else {
        n.ucet_email.clear();
        n.ucet_heslo.clear();
    }
    return chyby;
}

Vysledek_zapisu ulozit_nastaveni(const QString& slozka_dat, const TGlobalni_nastaveni& n) {
    TIniSoubor ini(slozka_dat + kSouborNastaveni);
    // Sections other than ours are kept; a file we cannot read is not replaced by a partial one.
    if (!ini.nacist())
        return {chyba_cteni(ini.cesta())};
    // Erasing first also removes keys that are not written this time, e.g. "password" when
    // smtp_password_is_used is false, or "CA_file" when it is empty.
    ini.smazat_sekci(kZakladni);
    ini.smazat_sekci(kSMTP);
    ini.zapsat(kZakladni, QStringLiteral("default_company"), n.default_company);
    ini.zapsat(kZakladni, QStringLiteral("name"), n.name);
    ini.zapsat(kZakladni, QStringLiteral("printer"), n.printer);
    ini.zapsat_bool(kZakladni, QStringLiteral("automatically_save_PDF_to_the_selected_location"),
                    n.automatically_save_PDF_to_the_selected_location);
    ini.zapsat_cislo(kZakladni, QStringLiteral("the_opening_screen"), n.the_opening_screen);
    ini.zapsat(kZakladni, QStringLiteral("PDF_location"), n.PDF_location);
    ini.zapsat(kSMTP, QStringLiteral("address"), n.smtp_address);
    ini.zapsat(kSMTP, QStringLiteral("login"), n.smtp_login);
    ini.zapsat_bool(kSMTP, QStringLiteral("password_is_used"), n.smtp_password_is_used);
    if (n.smtp_password_is_used)
        ini.zapsat(kSMTP, QStringLiteral("password"), n.smtp_password);
    ini.zapsat(kSMTP, QStringLiteral("send_copy_to"), n.smtp_send_copy_to);
    if (!n.smtp_CA_file.isEmpty())
        ini.zapsat(kSMTP, QStringLiteral("CA_file"), n.smtp_CA_file);
    return ini.ulozit(true);
}

std::optional<TNastaveni_uctu> nacist_nastaveni_uctu(const QString& slozka_dat, QString* chyba) {
    TIniSoubor ini(slozka_dat + kSouborNastaveniUctu);
    const auto cas = cas_zmeny_souboru(ini.cesta());
    // Without a modification time there is no change date to pair with the flag, so nothing is
    // returned and chyba stays untouched.
    if (!cas)
        return std::nullopt;
    if (!ini.nacist()) {
        if (chyba != nullptr)
            *chyba = chyba_cteni(ini.cesta());
        return std::nullopt;
    }
    // The change time returned is the file's modification time, which ulozit_nastaveni_uctu sets
    // explicitly after saving.
    return TNastaveni_uctu{ini.cist_bool(kZakladni, QStringLiteral("T-form")), *cas};
}

Vysledek_zapisu ulozit_nastaveni_uctu(const QString& slozka_dat, bool tykani, TDatum zmeneno) {
    TIniSoubor ini(slozka_dat + kSouborNastaveniUctu);
    if (!ini.nacist())
        return {chyba_cteni(ini.cesta())};
    ini.zapsat_bool(kZakladni, QStringLiteral("T-form"), tykani);
    // The time is set only after a successful save, because saving gives the file a new
    // modification time that must then be replaced.
    if (auto v = ini.ulozit(); !v.ok())
        return v;
    if (!nastavit_cas_zmeny_souboru(ini.cesta(), zmeneno))
        return {QStringLiteral("Souboru %1 nelze nastavit čas změny.").arg(ini.cesta())};
    return {};
}

QString nacist_heslo_aplikace(const QString& slozka_dat) {
    const auto data = cist_soubor(slozka_dat + kSouborHesla);
    if (!data)
        return {};
    const QStringList r = radky(*data);
    // Only the trimmed first line counts: "abc \r\nxyz" gives "abc".
    return r.isEmpty() ? QString() : r.front().trimmed();
}

bool vyzaduje_heslo(const QString& slozka_dat) {
    return !je_prvni_spusteni(slozka_dat) && !nacist_heslo_aplikace(slozka_dat).isEmpty();
}

Vysledek_zapisu ulozit_heslo_aplikace(const QString& slozka_dat, const QString& otisk) {
    const QString cesta = slozka_dat + kSouborHesla;
    // An empty digest means no password: the file is removed, and a file that is already missing
    // counts as success.
    if (otisk.isEmpty()) {
        if (QFileInfo::exists(cesta) && !QFile::remove(cesta))
            return {QStringLiteral("Soubor %1 nelze smazat.").arg(cesta)};
        return {};
    }
    // The trailing CR LF is a line end that radky drops on reading, so the digest reads back
    // unchanged.
    return zapsat_soubor(cesta, otisk.toUtf8() + "\r\n", std::nullopt, true);
}

std::optional<TPrihlaseni> nacist_prihlaseni(const QString& slozka_dat) {
    const auto data = cist_soubor(slozka_dat + kSouborPrihlaseni);
    if (!data)
        return std::nullopt;
    const QStringList r = radky(*data);
    // "a\nb\n" passes, because the final break starts no line; "a\nb\n\n" gives three lines and is
    // rejected.
    if (r.size() != 2)
        return std::nullopt;
    return TPrihlaseni{r[0], r[1]};
}

Vysledek_zapisu ulozit_prihlaseni(const QString& slozka_dat, const TPrihlaseni& p) {
    // Each value ends its own line, so radky reads back exactly two. A value that itself contains
    // a line break would give more lines, which nacist_prihlaseni rejects.
    return zapsat_soubor(slozka_dat + kSouborPrihlaseni, p.email.toUtf8() + "\r\n" + p.otisk.toUtf8() + "\r\n",
                         std::nullopt, true);
}

} // namespace kal
