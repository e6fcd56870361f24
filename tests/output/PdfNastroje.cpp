/*
 * Test helpers that inspect a finished PDF by running command-line tools (pdftotext, pdffonts,
 * qpdf, pdftoppm, zbarimg, pdftohtml) and parsing what they print, plus fixtures that build a test
 * company and sample invoices. The Pdf constructor runs pdftotext once and keeps every word with
 * its page and box; najit and prvni search only that list, while the other Pdf methods run a tool
 * again on the stored path each time. pripravit_firmu fills a Firma_pro_test with folders, fonts,
 * two languages, banks and currencies. nova_faktura reads t.CZK, which only pripravit_firmu sets,
 * so pripravit_firmu must run first.
 */
#include "PdfNastroje.h"

#include "output/Pisma.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kal::test {

// Starts the program and waits up to 60 seconds, then returns its standard output decoded as
// UTF-8; standard error is never read. If kod is given, it receives the exit code after a normal
// exit and -1 after a crash, so callers can tell a crash from a tool that reported failure.
QString spustit(const QString& program, const QStringList& argumenty, int* kod) {
    QProcess p;
    p.start(program, argumenty);
    p.waitForFinished(60000);
    if (kod)
        *kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs pdftotext -bbox with output to stdout and scans the result with one regex. The regex
// matches either a page start or a word element. Each page match bumps m_stran, so every word is
// tagged with the count of pages opened before it, which gives pages in the order they appear in
// the output.
Pdf::Pdf(const QString& cesta) : m_cesta(cesta) {
    const QString xml = spustit(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), cesta, QStringLiteral("-")});
    // The first alternative has no groups, so only word matches fill groups 1 to 5. Coordinates
    // may be negative or fractional. The text group stops at the first '<', which is where the
    // closing tag starts.
    static const QRegularExpression re(QString::fromLatin1(
        R"x(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)x"));
    auto it = re.globalMatch(xml);
    while (it.hasNext()) {
        const auto m = it.next();
        // The whole match equals "<page " only for the first alternative, so this tells page
        // starts from words.
        if (m.captured(0) == u"<page ") {
            ++m_stran;
            continue;
        }
        QString text = m.captured(5);
        // Turns XML escapes back into plain characters, so stored words compare equal to the plain
        // phrases that najit receives.
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        // Order of fields in Slovo: page, left, top, right, bottom, text.
        m_slova.append({m_stran, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                        m.captured(4).toDouble(), text});
    }
}

// -layout keeps the columns roughly where they sit on the page. "-" sends the text to stdout so
// spustit can return it.
QString Pdf::text() const {
    return spustit(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), m_cesta, QStringLiteral("-")});
}

// -f and -l both get the same number, so only that one page is extracted.
QString Pdf::text_strany(int strana) const {
    return spustit(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(strana), QStringLiteral("-l"),
                    QString::number(strana), m_cesta, QStringLiteral("-")});
}

// Splits the phrase on spaces, dropping empty parts, and slides a window over the stored words. A
// match needs consecutive words equal to each part, case and all, and every word on the same page
// as the first. Each match, including overlapping ones, gives a box from the first word's left to
// the last word's right, with the lowest top and the highest bottom. Example: "due date" on "due"
// (50,100,70,110) and "date" (72,99,95,111) gives (50,99,95,111) on that page.
QList<Nalez> Pdf::najit(const QString& fraze) const {
    const QStringList casti = fraze.split(u' ', Qt::SkipEmptyParts);
    QList<Nalez> v;
    for (qsizetype i = 0; i + casti.size() <= m_slova.size(); ++i) {
        bool shoda = true;
        for (qsizetype j = 0; j < casti.size() && shoda; ++j)
            shoda = m_slova[i + j].text == casti[j] && m_slova[i + j].strana == m_slova[i].strana;
        if (!shoda)
            continue;
        const Slovo& a = m_slova[i];
        const Slovo& b = m_slova[i + casti.size() - 1];
        v.append({a.strana, a.x1, std::min(a.y1, b.y1), b.x2, std::max(a.y2, b.y2)});
    }
    return v;
}

// Runs the full search and keeps only the earliest hit in stored word order, or nullopt when the
// phrase never occurs.
std::optional<Nalez> Pdf::prvni(const QString& fraze) const {
    const auto v = najit(fraze);
    if (v.isEmpty())
        return std::nullopt;
    return v.front();
}

// Returns the tool's font table as raw text, leaving the parsing to the caller.
QString Pdf::pdffonts() const {
    return spustit(QStringLiteral("pdffonts"), {m_cesta});
}

// True only when qpdf exits normally with code 0. A nonzero code or a crash (-1 from spustit)
// gives false.
bool Pdf::qpdf_check() const {
    int kod = -1;
    spustit(QStringLiteral("qpdf"), {QStringLiteral("--check"), m_cesta}, &kod);
    return kod == 0;
}

// Renders one page at the given dpi into a temporary folder. -singlefile makes pdftoppm write
// exactly root plus ".png" with no page suffix, which is the path loaded below. If rendering
// fails, no file exists and the returned QImage is null.
QImage Pdf::rastr(int strana, int dpi) const {
    QTemporaryDir dir;
    const QString koren = dir.filePath(QStringLiteral("s"));
    spustit(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                         QString::number(strana), QStringLiteral("-l"), QString::number(strana),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), m_cesta, koren});
    // The image is decoded here, before the temporary folder and its file are deleted as dir goes
    // out of scope.
    return QImage(koren + QStringLiteral(".png"));
}

QString Pdf::zbarimg(int strana) const {
    // A gray bitmap straight from poppler: a module of the code is four pixels or more at this resolution.
    QTemporaryDir dir;
    const QString koren = dir.filePath(QStringLiteral("s"));
    // Without -png, the gray output is written as a .pgm file, which is the name passed to
    // zbarimg.
    spustit(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("120"), QStringLiteral("-gray"),
                                         QStringLiteral("-f"), QString::number(strana), QStringLiteral("-l"),
                                         QString::number(strana), QStringLiteral("-singlefile"), m_cesta, koren});
    // -q and --raw make zbarimg print only the decoded payload. trimmed() strips the trailing
    // newline, and the result is empty when no code is found.
    return spustit(QStringLiteral("zbarimg"),
                   {QStringLiteral("-q"), QStringLiteral("--raw"), koren + QStringLiteral(".pgm")})
        .trimmed();
}

// Converts the PDF to XML at zoom 1, so positions are not scaled, then collects every image
// element. Each image's top, left, width and height become a corner box on the current page.
// Example: top 20, left 30, width 100, height 50 gives (30,20,130,70). If no XML file appears, it
// records a non-fatal test failure and returns an empty list.
QList<Obrazek_na_strance> Pdf::obrazky() const {
    QTemporaryDir dir;
    const QString koren = dir.filePath(QStringLiteral("o"));
    spustit(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-zoom"), QStringLiteral("1"),
                                          QStringLiteral("-q"), m_cesta, koren});
    QFile soubor(koren + QStringLiteral(".xml"));
    if (!soubor.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "pdftohtml wrote nothing for " << m_cesta.toStdString();
        return {};
    }
    const QString xml = QString::fromUtf8(soubor.readAll());
    static const QRegularExpression re(QString::fromLatin1(
        R"x(<page number="(\d+)"|<image top="([-\d.]+)" left="([-\d.]+)" width="([-\d.]+)" height="([-\d.]+)")x"));
    QList<Obrazek_na_strance> v;
    int strana = 0;
    auto it = re.globalMatch(xml);
    while (it.hasNext()) {
        const auto m = it.next();
        // Group 1 is filled only by a page element. Images that come before any page element keep
        // page 0.
        if (!m.captured(1).isEmpty()) {
            strana = m.captured(1).toInt();
            continue;
        }
        const double y = m.captured(2).toDouble(), x = m.captured(3).toDouble();
        v.append({strana, x, y, x + m.captured(4).toDouble(), y + m.captured(5).toDouble()});
    }
    return v;
}

namespace {
// Builds a language with the given code and date format. Month names are placeholders ("m3",
// "mesic3") so the output shows which table was used. Country names and translations are added
// pair by pair.
std::shared_ptr<Tjazyk> jazyk(const QString& kod, const QString& format, const QList<std::pair<QString, QString>>& zeme,
                              const QList<std::pair<QString, QString>>& preklad) {
    auto j = std::make_shared<Tjazyk>();
    j->kod = kod;
    j->format_data = format;
    for (int m = 1; m <= 12; ++m) {
        j->mesice_kratky_format[m] = QStringLiteral("m") + QString::number(m);
        j->mesice_dlouhy_format[m] = QStringLiteral("mesic") + QString::number(m);
    }
    for (const auto& [k, v] : zeme)
        j->zeme.pridat(k, v);
    for (const auto& [k, v] : preklad)
        j->preklad.pridat(k, v);
    return j;
}

// Each phrase in English; the Czech language marks its phrases so tests can tell the two apart.
const char16_t* const kKlice[] = {u"standard invoice VAT payer",
                                  u"standard invoice",
                                  u"proforma",
                                  u"down payment",
                                  u"cancellation",
                                  u"correction of invoice",
                                  u"delivery note",
                                  u"to the invoice",
                                  u"order number",
                                  u"supplier",
                                  u"customer",
                                  u"company ID",
                                  u"tax ID",
                                  u"VAT payer",
                                  u"non-VAT payer",
                                  u"email",
                                  u"phone",
                                  u"invoice date",
                                  u"time of supply",
                                  u"due date",
                                  u"form of payment",
                                  u"account number",
                                  u"variable symbol",
                                  u"constant symbol",
                                  u"bank name",
                                  u"bank transfer",
                                  u"cash",
                                  u"quantity",
                                  u"unit price",
                                  u"VAT",
                                  u"VAT base",
                                  u"price",
                                  u"base",
                                  u"total",
                                  u"total to pay",
                                  u"paid in advance",
                                  u"left to pay",
                                  u"continued on next page",
                                  u"cancelled invoice ID",
                                  u"corrected invoice ID",
                                  u"reason for correction",
                                  u"tax exemption",
                                  u"reverse charge procedure",
                                  u"this is not a tax receipt",
                                  u"page",
                                  u"document issued by",
                                  u"in cash receipt",
                                  u"ex cash receipt",
                                  u"cash receipt from date",
                                  u"received from",
                                  u"issued to",
                                  u"issued by",
                                  u"received by"};
} // namespace

// slozka_dat must end with a separator, because every path below is built by appending to it. A
// non-empty message from loading the fonts fails the test, but setup still continues.
void pripravit_firmu(Firma_pro_test& t, const QString& slozka_dat) {
    Tkontext& k = t.kontext;
    k.slozka_programu = QStringLiteral(KAL_PROGRAM_DATA) + u'/';
    EXPECT_EQ(Nacist_pisma(k.slozka_programu), QString());
    k.slozka_dat = slozka_dat;
    k.otevrena_firma = QStringLiteral("CZ12345678");
    k.slozka_firmy = slozka_dat + QStringLiteral("my companies/CZ12345678/");
    // mkpath also creates the company folder itself, and the customer invoices folder inside it.
    QDir().mkpath(slozka_dat + QStringLiteral("my companies/CZ12345678/customer invoices"));

    // English maps each key to itself, while Czech adds a prefix, e.g. "due date" becomes "cz due
    // date", so a test can see from the PDF which language was rendered.
    QList<std::pair<QString, QString>> en, cs;
    for (const char16_t* klic : kKlice) {
        en.append({QString::fromUtf16(klic), QString::fromUtf16(klic)});
        cs.append({QString::fromUtf16(klic), QStringLiteral("cz ") + QString::fromUtf16(klic)});
    }
    en.append(
        {QStringLiteral("symbols info"), QStringLiteral("Please quote the variable%s symbol with your payment.")});
    cs.append({QStringLiteral("symbols info"), QStringLiteral("cz symboly%s")});
    // Czech is added first and English last, so back() in the loop below always means English.
    k.jazyky.push_back(
        jazyk(QStringLiteral("cs"), QStringLiteral("d. m. yyyy"),
              {{u"CZ"_s, u"Česká republika"_s}, {u"SK"_s, u"Slovenská republika"_s}, {u"DE"_s, u"Německo"_s}}, cs));
    k.jazyky.push_back(jazyk(QStringLiteral("en"), QStringLiteral("mmmm d, yyyy"),
                             {{u"CZ"_s, u"Czechia"_s}, {u"SK"_s, u"Slovakia"_s}, {u"DE"_s, u"Germany"_s}}, en));
    const QStringList mesice = {u"January"_s,   u"February"_s, u"March"_s,    u"April"_s,
                                u"May"_s,       u"June"_s,     u"July"_s,     u"August"_s,
                                u"September"_s, u"October"_s,  u"November"_s, u"December"_s};
    for (int m = 1; m <= 12; ++m) {
        // Only English gets real month names, with short forms cut to three letters ("September"
        // becomes "Sep"). Czech keeps its placeholders.
        k.jazyky.back()->mesice_dlouhy_format[m] = mesice[m - 1];
        k.jazyky.back()->mesice_kratky_format[m] = mesice[m - 1].left(3);
    }

    // Captures k by reference and adds each bank to the shared context.
    auto banka = [&](const QString& zeme, const QString& BC, const QString& nazev, const QString& BIC) {
        auto b = std::make_shared<Tbanka>();
        b->zeme = zeme;
        b->BC = BC;
        b->nazev_banky = nazev;
        b->BIC = BIC;
        k.banky.push_back(b);
    };
    banka(u"CZ"_s, u"0800"_s, u"Česká spořitelna, a.s."_s, u"GIBACZPX"_s);
    banka(u"CZ"_s, u"0100"_s, u"Komerční banka, a.s."_s, u"KOMBCZPP"_s);
    // The German bank has no BIC, so tests can cover a bank without one.
    banka(u"DE"_s, u"1000"_s, u"Eine Bank"_s, QString());

    t.CZK = std::make_shared<Tmena>();
    t.CZK->kod = QStringLiteral("CZK");
    t.CZK->zkratka = QStringLiteral("Kč");
    t.CZK->format = 3;
    t.CZK->format_zaporneho_cisla = 8;
    t.EUR = std::make_shared<Tmena>();
    t.EUR->kod = QStringLiteral("EUR");
    t.EUR->zkratka = QStringLiteral("€");
    t.EUR->format = 3;
    t.EUR->format_zaporneho_cisla = 8;
    // The rate is parsed from text with a decimal comma. Only EUR gets one.
    t.EUR->kurz = *Money::zTextu(u"25,5");
    k.meny = {t.CZK, t.EUR};

    k.moje_firma.nazev = QStringLiteral("Kalamář s.r.o.");
    k.globalni.name = QStringLiteral("Jana Nováková");
}

// Builds an invoice of the given type with a fixed supplier, customer, dates, account and Czech
// language. The currency is t.CZK, so it is null unless pripravit_firmu ran.
Pfaktura nova_faktura(const Firma_pro_test& t, Ttyp_dokladu typ, bool platce, const QString& cislo) {
    Pfaktura f = Vytvorit_fakturu(typ);
    f->cislo = cislo;
    f->dodavatel.nazev = QStringLiteral("Kalamář s.r.o.");
    f->dodavatel.ulice = QStringLiteral("Dlouhá");
    f->dodavatel.cislo_domovni = QStringLiteral("12");
    f->dodavatel.PSC = QStringLiteral("110 00");
    f->dodavatel.obec = QStringLiteral("Praha");
    f->dodavatel.zeme = QStringLiteral("Česká republika");
    f->dodavatel.IC = QStringLiteral("12345678");
    // A supplier that is not a VAT payer gets no tax ID, so the non-payer layout can be checked.
    f->dodavatel.DIC = platce ? QStringLiteral("CZ12345678") : QString();
    f->dodavatel.platce_DPH = platce;
    f->odberatel.nazev = QStringLiteral("Odběratel a.s.");
    f->odberatel.ulice = QStringLiteral("Krátká");
    f->odberatel.cislo_domovni = QStringLiteral("3");
    f->odberatel.PSC = QStringLiteral("602 00");
    f->odberatel.obec = QStringLiteral("Brno");
    f->odberatel.zeme = QStringLiteral("Česká republika");
    f->odberatel.IC = QStringLiteral("87654321");
    f->datum_vystaveni = zDatumu(QDate(2026, 3, 5));
    f->DUZP = zDatumu(QDate(2026, 3, 5));
    f->datum_splatnosti = zDatumu(QDate(2026, 3, 19));
    f->forma_uhrady = QStringLiteral("bank transfer");
    f->BAN = QStringLiteral("19-2000145399");
    f->BC = QStringLiteral("0800");
    f->VS = QStringLiteral("20260001");
    f->mena = t.CZK;
    f->jazyk = QStringLiteral("cs");
    f->zaokrouhleni = Money::fromRaw(100);
    return f;
}

// Parses price and VAT from text with Money::zTextu and appends the item to the end of the
// invoice's item list, after any items already there.
void pridat_polozku(Tfaktura& f, const QString& popis, double pocet, const QString& cena, const QString& DPH,
                    Ttyp_ceny typ) {
    Tpolozka p;
    p.popis = popis;
    p.pocet = pocet;
    p.cena = *Money::zTextu(cena);
    p.DPH = *Money::zTextu(DPH);
    p.typ_ceny = typ;
    f.polozky.push_back(p);
}

} // namespace kal::test
