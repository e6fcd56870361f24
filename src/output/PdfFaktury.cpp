/*
 * Lays out an invoice or a delivery note on a PDF through Tplatno, on a 535-wide area with a left
 * half at x 0 and a right half at 268. Pripravit_podklady_faktury gathers the inputs from the
 * context. Vykreslit_fakturu derives display flags into a Tstav_faktury, which it shares with
 * Tkresleni_faktury and the table functions. It then works in a fixed order: it measures the item
 * rows, builds the QR code, draws page 1's header and logo, measures the closing block without ink
 * and has the pages planned. Finally it draws each page's rows, with the totals and closing texts
 * on the last page, a footer on every page, and the pictures at the end.
 */
#include "PdfFaktury.h"

#include "Platno.h"
#include "QRKod.h"
#include "TabulkaPolozek.h"

#include "model/CastkyDokladu.h"
#include "model/IBAN.h"
#include "model/Jazyk.h"
#include "model/KurzDokladu.h"
#include "model/Zaokrouhleni.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kal {

using namespace pdf;

namespace {

const QString kHotovost = QStringLiteral("cash");
const QString kPrevod = QStringLiteral("bank transfer");

// A shared empty language, so the drawing code can always take a Tjazyk reference when the context
// has none.
const Tjazyk& prazdny_jazyk() {
    static const Tjazyk jazyk;
    return jazyk;
}

int zaokrouhlit(double x) {
    // Rounds halves away from zero: 2.5 gives 3, -2.5 gives -3.
    return static_cast<int>(x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5));
}

// The bank's country: from the BIC when there is one, else the supplier's country.
QString zeme_banky(const Tfaktura& f, const Tjazyk* cestina, const Tjazyk& jazyk) {
    // Characters five and six of a BIC are its country code: "ABCDCZPP" gives "CZ".
    if (!f.BIC.isEmpty())
        return f.BIC.mid(4, 2);
    // Firm records name countries in Czech; the document language's list serves only as a fallback.
    QString kod = cestina ? kal::kod_zeme(*cestina, f.dodavatel.zeme) : QString();
    if (kod.isEmpty())
        kod = kal::kod_zeme(jazyk, f.dodavatel.zeme);
    return kod;
}

QString titul(const Tstav_faktury& s) {
    if (s.dodaci_list)
        return s.tr(u"delivery note");
    const Ttyp_dokladu typ = s.f.typ;
    // A payer's documents, except proforma and down-payment ones, get a VAT-payer title, so a
    // payer's storno is titled "standard invoice VAT payer" and only a non-payer's gets
    // "cancellation".
    if (s.platce && typ != Ttyp_dokladu::proforma && typ != Ttyp_dokladu::zalohova)
        return typ == Ttyp_dokladu::opravny_doklad ? s.tr(u"correction of invoice")
                                                   : s.tr(u"standard invoice VAT payer");
    switch (typ) {
    case Ttyp_dokladu::proforma:
        return s.tr(u"proforma");
    case Ttyp_dokladu::storno:
        return s.tr(u"cancellation");
    case Ttyp_dokladu::zalohova:
        return s.tr(u"down payment");
    case Ttyp_dokladu::opravny_doklad:
        return s.tr(u"correction of invoice");
    default:
        return s.tr(u"standard invoice");
    }
}

// How many lines the two free texts of the closing block may take (-1: all); the drawing reports how many lines
// each of them needs whole.
struct Tomezeni_zaveru {
    // -1 means no limit; duvod and poznamka are filled in by zaver with the full line counts the
    // two texts need.
    qsizetype radku_duvodu = -1;
    qsizetype radku_poznamky = -1;
    qsizetype duvod = 0;
    qsizetype poznamka = 0;
};

qsizetype nejvic_radku(qsizetype omezeni) {
    return omezeni < 0 ? std::numeric_limits<qsizetype>::max() : omezeni;
}

// Draws the fixed parts of the document; every method reads the shared state s and draws through
// pl, so the flags in s must be set before any of them runs.
class Tkresleni_faktury final {
public:
    Tkresleni_faktury(Tstav_faktury& s) : s(s), pl(s.platno) {}

    qreal hlavicka();                               // page 1 above the table; returns where the table starts
    qreal zaver(qreal Q, Tomezeni_zaveru& omezeni); // closing texts of the last page
    bool vystavitel() const;
    void paticka(int strana, int stran);
    void logo();
    void pripravit_QR();
    void obrazky(qreal Q);
    // The height of the totals, the closing texts and the pictures, measured by drawing them without ink.
    qreal zmerit_zaver(Tomezeni_zaveru& omezeni);
    void pokracovani();

private:
    qreal strany();
    qreal platba(qreal y0);

    Tstav_faktury& s;
    Tplatno& pl;
};

// Returns C, the y where the item table starts on page 1, after the parties, contacts, dates,
// payment details, bank name and note before the items.
qreal Tkresleni_faktury::hlavicka() {
    const Tfaktura& f = s.f;
    pl.pismo(true, 16);
    pl.barva(Tplatno::cerna);
    // Title at y 0 and number at y 30, right-aligned to x 535; the order number goes below them at
    // y 60.
    pl.text_vpravo(535, 0, titul(s));
    pl.text_vpravo(535, 30, s.dodaci_list ? s.tr(u"to the invoice") + u' ' + f.cislo : f.cislo);
    if (!f.cislo_objednavky.isEmpty()) {
        pl.pismo(false, 9);
        pl.text_vpravo(535, 60, s.tr(u"order number") + QStringLiteral(": ") + f.cislo_objednavky);
    }
    // strany draws both parties and returns the y where the contact lines start.
    qreal m = strany();

    const Tzaloha_nastaveni& n = *s.podklady.nastaveni;
    pl.pismo(false, 9);
    const QString l_email = s.tr(u"email") + u':';
    const QString l_telefon = s.tr(u"phone") + u':';
    // Values start at the widest label that will be shown, so email and phone line up; the email
    // label's width always counts.
    qreal lc = pl.sirka_popisku(l_email);
    if (!n.telefon.isEmpty())
        lc = std::max(lc, pl.sirka_popisku(l_telefon));
    if (!n.email.isEmpty()) {
        pl.barva(Tplatno::seda);
        pl.text(0, m, l_email);
        pl.barva(Tplatno::cerna);
        pl.text(lc, m, n.email);
        // The next line comes 15 below when a phone line follows, and the gap after the last
        // contact line is 25.
        m += n.telefon.isEmpty() ? 25 : 15;
    }
    if (!n.telefon.isEmpty()) {
        pl.barva(Tplatno::seda);
        pl.text(0, m, l_telefon);
        pl.barva(Tplatno::cerna);
        pl.text(lc, m, n.telefon);
        m += 25;
    }

    // The dates go on the left and the payment block on the right, both starting at y0.
    const qreal y0 = m + 5;
    const QString l_vystaveni = s.tr(u"invoice date") + u':';
    const QString l_duzp = s.tr(u"time of supply") + u':';
    const QString l_splatnost = s.tr(u"due date") + u':';
    qreal ld = pl.sirka_popisku(l_vystaveni);
    if (s.platce)
        ld = std::max(ld, pl.sirka_popisku(l_duzp));
    if (!s.dodaci_list)
        ld = std::max(ld, pl.sirka_popisku(l_splatnost));
    pl.barva(Tplatno::seda);
    pl.text(0, y0, l_vystaveni);
    pl.text(ld, y0, datum_v_jazyce(s.jazyk, f.datum_vystaveni));
    if (s.platce) {
        pl.text(0, y0 + 15, l_duzp);
        pl.text(ld, y0 + 15, datum_v_jazyce(s.jazyk, f.DUZP));
    }
    if (!s.dodaci_list) {
        // The due date takes the second line, or the third when a payer's time-of-supply line is
        // present.
        const qreal y = y0 + (s.platce ? 30 : 15);
        pl.text(0, y, l_splatnost);
        pl.barva(Tplatno::cerna);
        pl.text(ld, y, datum_v_jazyce(s.jazyk, f.datum_splatnosti));
    }

    // A delivery note has no payment block, so w is one line below the issue date; otherwise it is
    // the last line of the taller column.
    const qreal w = s.dodaci_list ? y0 + 15 : platba(y0);

    qreal C = w + 25;
    pl.pismo(false, 9);
    pl.barva(Tplatno::cerna);
    // The bank name is printed only on a non-cash invoice to a customer in another country whose
    // bank was found; C then moves below its wrapped height.
    if (!s.dodaci_list && f.dodavatel.zeme != f.odberatel.zeme && f.forma_uhrady != kHotovost && s.podklady.banka) {
        const qreal hb =
            pl.zalomeny_text(0, w + 30, 535, s.tr(u"bank name") + QStringLiteral(": ") + s.podklady.banka->nazev_banky);
        C = w + 40 + hb;
    }
    // The trimmed note goes 5 below C and moves the table down by its height plus 15.
    if (!s.dodaci_list && !f.poznamka_pred_polozkami.trimmed().isEmpty()) {
        // The table header and one row must still fit below the note.
        const qreal hn = pl.zalomeny_text(0, C + 5, 535, f.poznamka_pred_polozkami.trimmed(), 742 - 60);
        C += hn + 15;
    }
    return C;
}

// Two columns 267 wide at x 0 and 268. Names are bold from y 105 with the address right below
// them, and the bottom of each column is tracked separately.
qreal Tkresleni_faktury::strany() {
    const Tfaktura& f = s.f;
    pl.pismo(false, 11);
    pl.barva(Tplatno::seda);
    pl.text(0, 85, s.tr(u"supplier"));
    pl.text(268, 85, s.tr(u"customer"));

    pl.pismo(true, 9);
    pl.barva(Tplatno::cerna);
    const qreal hs = pl.zalomeny_text(0, 105, 267, f.dodavatel.nazev);
    const qreal hc = pl.zalomeny_text(268, 105, 267, f.odberatel.nazev);
    pl.pismo(false, 9);
    // True when the parties' countries differ; passed to both addresses.
    const bool se_zemi = f.dodavatel.zeme != f.odberatel.zeme;
    // Country names are looked up in the Czech list, or in the empty language when Czech is not
    // loaded.
    const Tjazyk& cestina = s.podklady.cestina ? *s.podklady.cestina : prazdny_jazyk();
    const qreal as = pl.zalomeny_text(0, 105 + hs, 267, adresa_firmy(f.dodavatel, se_zemi, cestina, s.jazyk));
    const qreal ac = pl.zalomeny_text(268, 105 + hc, 267, adresa_firmy(f.odberatel, se_zemi, cestina, s.jazyk));
    const qreal ys = 105 + hs + as;
    const qreal yc = 105 + hc + ac;

    pl.barva(Tplatno::seda);
    const QString l_ic = s.tr(u"company ID") + u':';
    const QString l_dic = s.tr(u"tax ID") + u':';
    qreal ls = pl.sirka_popisku(l_ic);
    if (!f.dodavatel.DIC.isEmpty())
        ls = std::max(ls, pl.sirka_popisku(l_dic));
    pl.text(0, ys + 10, l_ic);
    pl.text(ls, ys + 10, f.dodavatel.IC);
    qreal bs = ys + 10;
    // The supplier's IČ line is printed even when empty. A DIČ adds the tax ID line and, 40 below
    // the address, the payer-status line.
    if (!f.dodavatel.DIC.isEmpty()) {
        pl.text(0, ys + 25, l_dic);
        pl.text(ls, ys + 25, f.dodavatel.DIC);
        pl.text(0, ys + 40, s.platce ? s.tr(u"VAT payer") : s.tr(u"non-VAT payer"));
        bs = ys + 40;
    }

    qreal lo = pl.sirka_popisku(l_ic);
    if (!f.odberatel.DIC.isEmpty())
        lo = std::max(lo, pl.sirka_popisku(l_dic));
    // bc starts 15 above the address bottom, so with neither IČ nor DIČ the column counts as yc +
    // 10 once 25 is added on return.
    qreal bc = yc - 15;
    if (!f.odberatel.IC.isEmpty()) {
        bc = yc + 10;
        pl.text(268, bc, l_ic);
        pl.text(268 + lo, bc, f.odberatel.IC);
    }
    if (!f.odberatel.DIC.isEmpty()) {
        // The DIČ takes the first line when there is no IČ.
        bc = f.odberatel.IC.isEmpty() ? yc + 10 : yc + 25;
        pl.text(268, bc, l_dic);
        pl.text(268 + lo, bc, f.odberatel.DIC);
    }
    // The lower of the two columns' last lines, plus 25.
    return std::max(bs, bc) + 25;
}

// Draws the payment column at x 268 from y0 and returns the y of its last line, never above the
// last line of the dates column.
qreal Tkresleni_faktury::platba(qreal y0) {
    const Tfaktura& f = s.f;
    const bool hotovost = f.forma_uhrady == kHotovost;
    const QString l_forma = s.tr(u"form of payment") + u':';
    const QString l_ucet = s.tr(u"account number") + u':';
    const QString l_vs = s.tr(u"variable symbol") + u':';
    const QString l_ks = s.tr(u"constant symbol") + u':';
    qreal lp = pl.sirka_popisku(l_forma);
    // The account and symbol labels count towards the width only when they will be printed.
    if (!hotovost) {
        lp = std::max({lp, pl.sirka_popisku(l_ucet), pl.sirka_popisku(l_vs)});
        if (!f.KS.isEmpty())
            lp = std::max(lp, pl.sirka_popisku(l_ks));
    }
    pl.barva(Tplatno::seda);
    pl.text(268, y0, l_forma);
    pl.text(268 + lp, y0, prelozit(s.jazyk, f.forma_uhrady));
    // Cash shows only the form of payment, and the dates column's last line is returned: y0 + 30
    // for a payer, y0 + 15 otherwise.
    if (hotovost)
        return y0 + (s.platce ? 30 : 15);

    pl.text(268, y0 + 15, l_ucet);
    pl.barva(Tplatno::cerna);
    pl.text(268 + lp, y0 + 15, f.BAN + u'/' + f.BC);
    qreal r = y0 + 30;
    // The IBAN and BIC lines appear only when the invoice has a BIC.
    if (!f.BIC.isEmpty()) {
        // An IBAN that cannot be formed correctly is left out rather than printed wrong.
        const auto iban = s.podklady.banka ? Vypocitat_IBAN(f.BAN, f.BC, s.podklady.banka->zeme) : std::nullopt;
        if (iban) {
            pl.barva(Tplatno::seda);
            pl.text(268, r, QStringLiteral("IBAN:"));
            pl.barva(Tplatno::cerna);
            pl.text(268 + lp, r, *iban);
            r += 15;
        }
        pl.barva(Tplatno::seda);
        pl.text(268, r, QStringLiteral("BIC:"));
        pl.barva(Tplatno::cerna);
        pl.text(268 + lp, r, f.BIC);
        r += 15;
    }
    // Example: a non-payer with no BIC and no KS gets the account at y0 + 15 and the VS at y0 +
    // 30, and y0 + 30 is returned.
    pl.barva(Tplatno::seda);
    pl.text(268, r, l_vs);
    pl.barva(Tplatno::cerna);
    pl.text(268 + lp, r, f.VS);
    if (!f.KS.isEmpty()) {
        r += 15;
        pl.barva(Tplatno::seda);
        pl.text(268, r, l_ks);
        pl.barva(Tplatno::cerna);
        pl.text(268 + lp, r, f.KS);
    }
    // Below the due date at least, when the payment block is shorter than the dates.
    return std::max(r, y0 + (s.platce ? 30 : 15));
}

// Continuation pages repeat only the title and number; their table starts at y 70.
void Tkresleni_faktury::pokracovani() {
    pl.pismo(true, 16);
    pl.barva(Tplatno::cerna);
    pl.text_vpravo(535, 0, titul(s));
    pl.text_vpravo(535, 30, s.f.cislo);
}

// Draws the closing texts from Q down, each adding its height plus 15 (the ID lines add 30), and
// returns the next free y; a delivery note has none.
qreal Tkresleni_faktury::zaver(qreal Q, Tomezeni_zaveru& omezeni) {
    if (s.dodaci_list)
        return Q;
    const Tfaktura& f = s.f;
    pl.pismo(false, 9);
    pl.barva(Tplatno::cerna);
    // Both the dynamic type and typ must agree before the cancelled invoice's ID is printed.
    if (const auto* st = dynamic_cast<const Tstorno*>(&f); st && f.typ == Ttyp_dokladu::storno) {
        pl.text(0, Q, s.tr(u"cancelled invoice ID") + QStringLiteral(": ") + st->storno);
        Q += 30;
    }
    if (const auto* o = dynamic_cast<const Topravny*>(&f); o && f.typ == Ttyp_dokladu::opravny_doklad) {
        pl.text(0, Q, s.tr(u"corrected invoice ID") + QStringLiteral(": ") + o->oprava);
        Q += 30;
        if (!o->duvod_opravy.isEmpty()) {
            const QString popisek = s.tr(u"reason for correction") + QStringLiteral(": ");
            // The reason wraps in the space right of its label, from lr to 535. radku_duvodu caps
            // its lines, and omezeni.duvod receives how many it needs.
            const qreal lr = pl.sirka(popisek);
            pl.text(0, Q, popisek);
            Q += pl.zalomeny_text_radku(lr, Q, 535 - lr, o->duvod_opravy, nejvic_radku(omezeni.radku_duvodu),
                                        &omezeni.duvod) +
                 15;
        }
    }
    if (s.osvobozeni)
        Q += pl.zalomeny_text(0, Q, 535, s.tr(u"tax exemption")) + 15;
    if (s.prenesena)
        Q += pl.zalomeny_text(0, Q, 535, s.tr(u"reverse charge procedure")) + 15;
    if (s.zahranicni_poznamka) {
        QString text = s.tr(u"symbols info");
        // "%s" in the translated text becomes " or constant" when a constant symbol exists, and
        // nothing otherwise.
        text.replace(QStringLiteral("%s"), f.KS.isEmpty() ? QString() : QStringLiteral(" or constant"));
        Q += pl.zalomeny_text(0, Q, 535, text) + 15;
    }
    if (!f.poznamka_na_konci.trimmed().isEmpty())
        Q += pl.zalomeny_text_radku(0, Q, 535, f.poznamka_na_konci.trimmed(), nejvic_radku(omezeni.radku_poznamky),
                                    &omezeni.poznamka) +
             15;
    return Q;
}

bool Tkresleni_faktury::vystavitel() const {
    return s.podklady.nastaveni->zobrazit_jmeno_vystavitele && !s.podklady.jmeno_uzivatele.isEmpty();
}

// The footer is a rule at cara_paticky, a one-line statement, "page x/n" when there is more than
// one page, and the issuer's name.
void Tkresleni_faktury::paticka(int strana, int stran) {
    const Tfaktura& f = s.f;
    const Tzaloha_nastaveni& n = *s.podklady.nastaveni;
    QString text;
    if (!s.dodaci_list) {
        // Proforma and down-payment invoices say they are not tax receipts, and other invoices in
        // Czech carry the registration statement from settings; delivery notes carry no statement.
        if (f.typ == Ttyp_dokladu::proforma || f.typ == Ttyp_dokladu::zalohova)
            text = s.tr(u"this is not a tax receipt");
        else if (f.jazyk == u"cs")
            text = n.udaj_o_registraci;
    }
    const bool vystavitel = this->vystavitel();
    // A single page with no statement and no issuer line gets no footer at all, not even the rule.
    if (text.isEmpty() && stran == 1 && !vystavitel)
        return;
    pl.cara(0, 535, s.cara_paticky);
    pl.pismo(false, 7);
    pl.barva(Tplatno::seda);
    // With the issuer line at 770, the statement moves up to 758, just as the rule moves from 765
    // to 753.
    const qreal radek = vystavitel ? 758 : 770;
    qreal volno = 535;
    if (stran > 1) {
        const QString cislo_strany = s.tr(u"page") + u' ' + QString::number(strana) + u'/' + QString::number(stran);
        pl.text_vpravo(535, radek, cislo_strany);
        // The page number's width plus 10 is taken from the space the statement may use.
        volno -= pl.sirka(cislo_strany) + 10;
    }
    // One line only: a statement too long for it is cut with an ellipsis.
    QString jeden_radek = text;
    jeden_radek.replace(u'\r', u' ').replace(u'\n', u' ');
    pl.text(0, radek, pl.zkratit(jeden_radek, volno));
    if (vystavitel && !s.dodaci_list)
        pl.text(0, 770,
                pl.zkratit(s.tr(u"document issued by") + QStringLiteral(": ") + s.podklady.jmeno_uzivatele, 535));
}

// The logo belongs to the first page: on a continuation page its band would cover the table header, which
// starts at y 70 there.
void Tkresleni_faktury::logo() {
    if (s.podklady.logo.isNull())
        return;
    // Fitted into 268 by 75 and aligned to y 75 at the bottom, so a short logo sits just above the
    // party headings at 85.
    const QSize r = Prizpusobit_obrazek(s.podklady.logo.size(), 268, 75);
    pl.obrazek(s.podklady.logo, QRectF(0, 75 - r.height(), r.width(), r.height()));
}

void Tkresleni_faktury::pripravit_QR() {
    const Tfaktura& f = s.f;
    // Drawn only on invoices whose settings ask for it and whose payment is not cash.
    if (s.dodaci_list || !s.podklady.nastaveni->zobrazit_QR_kod || f.forma_uhrady == kHotovost)
        return;
    // No wrong payment data: nothing to pay, or no correct IBAN, means no code.
    const Money k_uhrade = s.souhrn.celkem;
    if (k_uhrade <= Money() || !s.podklady.banka)
        return;
    const auto iban = Vypocitat_IBAN(f.BAN, f.BC, s.podklady.banka->zeme);
    if (!iban)
        return;
    // Without a currency the code says "CZK". The text is kept only when an image was made.
    const QString text = Text_QR_platby(*iban, k_uhrade, s.mena ? s.mena->kod : QStringLiteral("CZK"), f.VS, f.KS);
    s.QR = QR_obrazek(text);
    if (!s.QR.isNull())
        s.text_QR = text;
}

// The signature is fitted into 300 by 75, right-aligned, with its bottom at Q + 75; the QR code is
// 100 by 100 at the left from Q.
void Tkresleni_faktury::obrazky(qreal Q) {
    if (!s.podklady.podpis.isNull()) {
        const QSize r = Prizpusobit_obrazek(s.podklady.podpis.size(), 300, 75);
        pl.obrazek(s.podklady.podpis, QRectF(535 - r.width(), Q + 75 - r.height(), r.width(), r.height()));
    }
    if (!s.QR.isNull())
        pl.obrazek(s.QR, QRectF(0, Q, 100, 100));
}

qreal Tkresleni_faktury::zmerit_zaver(Tomezeni_zaveru& omezeni) {
    // Measuring from y 0 makes the returned height the closing block's. The QR code must already
    // exist, so that its 100 is counted.
    pl.zacit_mereni();
    obrazky(zaver(Kreslit_soucty(s, 0), omezeni));
    return pl.ukoncit_mereni();
}

} // namespace

// Only shrinks, keeping proportions. 600×100 into 268×75 becomes 450×75 and then 268×45; a picture
// already inside keeps its size.
QSize Prizpusobit_obrazek(QSize puvodni, int W, int H) {
    int w = puvodni.width();
    int h = puvodni.height();
    if (h > H) {
        h = H;
        w = zaokrouhlit(static_cast<double>(H) / puvodni.height() * puvodni.width());
    }
    if (w > W) {
        h = zaokrouhlit(static_cast<double>(W) / puvodni.width() * puvodni.height());
        w = W;
    }
    return {w, h};
}

Tpodklady_faktury Pripravit_podklady_faktury(const Tkontext& kontext, const Tfaktura& f, bool dodaci_list,
                                             const Tjazyk* predchozi_jazyk) {
    Tpodklady_faktury p;
    p.faktura = &f;
    p.dodaci_list = dodaci_list;
    // The language is the invoice's, else predchozi_jazyk, else Czech, else the first one loaded,
    // else null, which drawing replaces with the empty language.
    auto jazyk = kontext.jazyk(f.jazyk);
    p.jazyk = jazyk ? jazyk.get() : predchozi_jazyk;
    if (!p.jazyk) {
        auto cs = kontext.jazyk(QStringLiteral("cs"));
        p.jazyk = cs ? cs.get() : (kontext.jazyky.empty() ? nullptr : kontext.jazyky.front().get());
    }
    auto cestina = kontext.jazyk(QStringLiteral("cs"));
    p.cestina = cestina.get();
    p.nastaveni = &kontext.nastaveni;
    p.jmeno_uzivatele = kontext.globalni.name;
    if (!dodaci_list)
        p.zalohy = std::any_of(kontext.faktury.begin(), kontext.faktury.end(), [&](const Pfaktura& z) {
            const auto* zal = dynamic_cast<const Tzalohova*>(z.get());
            return zal && z->smer == f.smer && zal->bezna == f.cislo;
        });
    // The bank is found by bank code and country; with no country there is no bank, and so no
    // IBAN, bank name or QR code.
    const QString zeme = zeme_banky(f, p.cestina, p.jazyk ? *p.jazyk : prazdny_jazyk());
    if (!zeme.isEmpty())
        p.banka = kontext.banka(f.BC, zeme);
    p.kurz = Kurz_dokladu(kontext.historie_kurzu, f.mena.get(), f.DUZP);
    // The pictures the company folder holds (found when the company was opened); one that cannot be decoded is
    // left out.
    if (!kontext.logo.isEmpty())
        p.logo = QImage(kontext.logo);
    if (!kontext.podpis.isEmpty())
        p.podpis = QImage(kontext.podpis);
    return p;
}

Tvysledek_vykresleni Vykreslit_fakturu(QPdfWriter& pdf, const Tpodklady_faktury& podklady) {
    // Missing settings fall back to a static default, so the drawing code can always dereference
    // nastaveni.
    static const Tzaloha_nastaveni vychozi_nastaveni;
    Tpodklady_faktury p = podklady;
    if (!p.nastaveni)
        p.nastaveni = &vychozi_nastaveni;
    const Tfaktura& f = *p.faktura;
    Tplatno platno(pdf, p.nastaveni->pismo_standardni, p.nastaveni->pismo_tucne);
    Tstav_faktury s(p, f, p.jazyk ? *p.jazyk : prazdny_jazyk(), f.mena.get(), platno);
    s.platce = f.dodavatel.platce_DPH;
    s.dodaci_list = p.dodaci_list;
    s.ceny = !s.dodaci_list || p.nastaveni->zobrazit_ceny_na_dodacim_listu;
    // Quantities show when the settings say so, or when any item has a count above 1 or a unit.
    s.mnozstvi = p.nastaveni->vzdy_zobrazovat_mnozstvi ||
                 std::any_of(f.polozky.begin(), f.polozky.end(),
                             [](const Tpolozka& i) { return i.pocet > 1 || !i.jednotka.isEmpty(); });
    s.zalohy = p.zalohy && !s.dodaci_list;
    // A payer's item with zero VAT adds the exemption text; an item priced only as a base adds the
    // reverse-charge text.
    s.osvobozeni =
        s.platce && std::any_of(f.polozky.begin(), f.polozky.end(), [](const Tpolozka& i) { return i.DPH.isZero(); });
    s.prenesena = s.platce && std::any_of(f.polozky.begin(), f.polozky.end(),
                                          [](const Tpolozka& i) { return i.typ_ceny == Ttyp_ceny::jen_zaklad; });
    // The foreign-symbols note needs an invoice, not a delivery note, a non-Czech language, a
    // customer outside the Czech and Slovak republics, and payment other than cash.
    s.zahranicni_poznamka = !s.dodaci_list && s.jazyk.kod != u"cs" && f.odberatel.zeme != u"Česká republika" &&
                            f.odberatel.zeme != u"Slovenská republika" && f.forma_uhrady != kHotovost;
    s.r = Urcit_rezim(s.platce, s.ceny, s.mnozstvi, s.dodaci_list);
    s.souhrn = Spocitat_souhrn(f, s.dodaci_list);
    // Paid deposits are summed as absolute prices of items whose description starts with "Odpočet
    // zálohy": items at -1000 and -500 give zaplaceno 1500.
    if (s.zalohy)
        for (const Tpolozka& i : f.polozky) {
            if (!i.popis.startsWith(QStringLiteral("Odpočet zálohy")))
                continue;
            const Money t = Castky_polozky(i, s.platce).cena;
            s.zaplaceno += t < Money() ? -t : t;
        }

    Tkresleni_faktury k(s);
    // The rule goes higher when an issuer line is printed. It is set before any footer is drawn.
    s.cara_paticky = k.vystavitel() ? 753 : 765;
    // Item heights must exist before the pages are planned, and the QR code before the closing
    // block is measured; the header's result is the table start the plan needs.
    Zmerit_polozky(s);
    k.pripravit_QR();
    const qreal zacatek = k.hlavicka();
    k.logo();
    Tomezeni_zaveru omezeni;
    const qreal zaver = k.zmerit_zaver(omezeni);
    const Trozvrh rozvrh = Rozvrhnout_strany(s, zacatek, zaver);
    // Taller than a page of its own: the closing note gives up lines first, then the reason, one line each kept.
    qreal prebyva = rozvrh.zacatek_zaveru + zaver - Spodek_zaveru(s);
    // Example: with prebyva 30 and 12-high lines, a five-line note drops ceil(2.5) = 3 lines to a
    // limit of 2 and prebyva becomes -6, so the reason keeps every line. A two-line note could
    // drop only one, leaving 18 for the reason.
    if (prebyva > 0) {
        // Size 9 first: the closing texts are drawn in it, so the line height matches theirs.
        platno.pismo(false, 9);
        const qreal radek = platno.vyska_radku();
        const auto zkratit = [&](qsizetype celkem, qsizetype& omezeni_radku) {
            if (prebyva <= 0 || celkem <= 1)
                return;
            const auto ubrat = std::min<qsizetype>(celkem - 1, static_cast<qsizetype>(std::ceil(prebyva / radek)));
            omezeni_radku = celkem - ubrat;
            prebyva -= static_cast<qreal>(ubrat) * radek;
        };
        zkratit(omezeni.poznamka, omezeni.radku_poznamky);
        zkratit(omezeni.duvod, omezeni.radku_duvodu);
    }

    Tvysledek_vykresleni v;
    v.stran = rozvrh.stran;
    qreal Q = 0;
    for (int strana = 1; strana <= rozvrh.stran; ++strana) {
        qreal C = zacatek;
        if (strana > 1) {
            platno.nova_stranka();
            k.pokracovani();
            C = 70;
        }
        // This page's rows run from its own start index to the next page's, or to the end of
        // s.vysky on the last page.
        const std::size_t od = rozvrh.zacatky[static_cast<std::size_t>(strana - 1)];
        const std::size_t do_ =
            strana < rozvrh.stran ? rozvrh.zacatky[static_cast<std::size_t>(strana)] : s.vysky.size();
        const bool posledni = strana == rozvrh.stran;
        C = Kreslit_tabulku(s, C, od, do_, posledni);
        // Only the last page gets the totals and the closing texts, right below its rows.
        if (posledni)
            Q = k.zaver(Kreslit_soucty(s, C), omezeni);
        k.paticka(strana, rozvrh.stran);
    }
    // Drawn after the loop, so the pictures land on the last page at Q, the end of the closing
    // texts.
    k.obrazky(Q);
    v.text_QR = s.text_QR;
    v.Q = Q;
    platno.ukoncit();
    return v;
}

} // namespace kal
