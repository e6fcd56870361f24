/*
 * Draws a one-page cash receipt, income or expense by its direction, onto a Tplatno canvas at
 * fixed layout coordinates. The title, number and date sit at the right, the two firms' names,
 * addresses and IDs on the left, then an optional table of VAT rates, two signature lines, and the
 * total in digits and words above the purpose of payment at the right. Texts that share a line are
 * measured first, so that the left-hand names and the purpose can be cut short before they reach
 * the right-aligned texts. The canvas is ended once everything has been drawn.
 */
#include "PdfPokladnihoDokladu.h"

#include "Platno.h"

#include "model/CastkaSlovy.h"
#include "model/CastkyDokladu.h"
#include "model/Jazyk.h"
#include "model/TextCastky.h"

#include <algorithm>

namespace kal {

namespace {
// Width of both address boxes; the purpose column starts this far in, plus kMezeraSloupcu.
constexpr qreal kSirkaAdresy = 270;
constexpr qreal kMezeraSloupcu = 10;
// Together with kPodpisVydal this bounds how many purpose lines fit.
constexpr qreal kUcel = 157;        // first line of the purpose of payment
constexpr qreal kPodpisVydal = 205; // the issuer's signature line
} // namespace

void Vykreslit_pokladni_doklad(QPdfWriter& pdf, const Tpokladni_doklad& d, const Tjazyk& jazyk,
                               const Tzaloha_nastaveni& nastaveni, bool platce) {
    Tplatno pl(pdf, nastaveni.pismo_standardni, nastaveni.pismo_tucne);
    const auto tr = [&](const char16_t* klic) { return prelozit(jazyk, QString::fromUtf16(klic)); };
    const bool prijmovy = d.smer == Tpokladni_doklad_smer::prijmovy;
    const Tmena* mena = d.mena.get();

    const Money celkem = Castka_pokladniho_dokladu(d);
    // An amount too large for words is given in digits rather than wrongly.
    const QString slovne = QStringLiteral("===") +
                           Castka_slovy(celkem, jazyk.kod).value_or(Formatovat_castku(celkem, mena)) +
                           QStringLiteral("===");

    pl.pismo(true, 16);
    pl.barva(Tplatno::cerna);
    const QString titul = prijmovy ? tr(u"in cash receipt") : tr(u"ex cash receipt");
    pl.text_vpravo(535, 0, titul);
    // Measured while the 16-point bold font is still set, because the own firm's name on the line
    // below is cut to stop short of the title.
    const qreal sirka_titulu = pl.sirka(titul);
    pl.text_vpravo(535, 30, d.cislo);
    pl.pismo(false, 9);
    pl.text_vpravo(535, 60,
                   tr(u"cash receipt from date") + QStringLiteral(": ") + datum_v_jazyce(jazyk, d.datum_vystaveni));

    pl.pismo(false, 11);
    pl.barva(Tplatno::seda);
    pl.text(0, 120, (prijmovy ? tr(u"received from") : tr(u"issued to")) + u':');

    // The names share their lines with the title and with the amount in words, which keep the right end.
    pl.pismo(false, 7);
    // Measured at 7 points, the size the words are drawn in later, before the font switches for
    // the names.
    const qreal sirka_slovne = pl.sirka(slovne);
    pl.pismo(true, 9);
    pl.barva(Tplatno::cerna);
    // For example, a title 150 points wide leaves 535 - 150 - 10 = 375 points for the name.
    pl.text(0, 10, pl.zkratit(d.moje_firma.nazev, 535 - sirka_titulu - kMezeraSloupcu));
    pl.text(0, 140, pl.zkratit(d.partnerova_firma.nazev, 535 - sirka_slovne - kMezeraSloupcu));

    pl.pismo(false, 9);
    // A 245-point-high box from y 25; text_v_ramecku leaves out any address line that would end
    // below it.
    pl.text_v_ramecku(0, 25, kSirkaAdresy, 245, adresa_firmy(d.moje_firma, false, jazyk, jazyk));
    pl.text_v_ramecku(0, 155, kSirkaAdresy, 115, adresa_firmy(d.partnerova_firma, false, jazyk, jazyk));

    pl.barva(Tplatno::seda);
    const QString l_ic = tr(u"company ID") + u':';
    const QString l_dic = tr(u"tax ID") + u':';
    // The firm's ID at y and its tax ID, when it has one, on the line below, the values aligned.
    const auto identifikatory = [&](const Tfirma& f, qreal y) {
        // The value column starts after the wider of the two labels plus the label gap. The tax-ID
        // label counts only when it is printed.
        qreal a = pl.sirka_popisku(l_ic);
        if (!f.DIC.isEmpty())
            a = std::max(a, pl.sirka_popisku(l_dic));
        pl.text(0, y, l_ic);
        pl.text(a, y, f.IC);
        if (!f.DIC.isEmpty()) {
            pl.text(0, y + 15, l_dic);
            pl.text(a, y + 15, f.DIC);
        }
    };
    identifikatory(d.moje_firma, 65);
    // The VAT-payer line sits at y 95, below the tax-ID line at 80, and appears only when the own
    // firm has a tax ID.
    if (!d.moje_firma.DIC.isEmpty())
        pl.text(0, 95, platce ? tr(u"VAT payer") : tr(u"non-VAT payer"));
    // A partner without a company ID gets no ID lines at all, not even a tax ID.
    if (!d.partnerova_firma.IC.isEmpty())
        identifikatory(d.partnerova_firma, 195);

    // Header at y 245 with right-aligned columns ending at 25, 100 and 175, then one row every 15
    // points from y 260.
    if (!d.sazby.empty()) {
        pl.pismo(false, 7);
        pl.barva(Tplatno::cerna);
        pl.text_vpravo(25, 245, tr(u"VAT") + QStringLiteral(" %"));
        pl.text_vpravo(100, 245, tr(u"base"));
        pl.text_vpravo(175, 245, tr(u"VAT"));
        qreal y = 260;
        for (const TDPH_sazba& s : d.sazby) {
            pl.text_vpravo(25, y, Cislo_jako_text(s.procenta));
            pl.text_vpravo(100, y, Formatovat_castku(s.zaklad, mena));
            pl.text_vpravo(175, y, Formatovat_castku(s.DPH, mena));
            y += 15;
        }
    }

    const QString tecky(80, u'.');
    // The issuer's block at kPodpisVydal (205) and the receiver's at 245. In each, the dots end at
    // 535, ten points below the label, and the label ends 10 points left of where the dots begin.
    for (const auto& [y, klic] :
         {std::pair<qreal, const char16_t*>{kPodpisVydal, u"issued by"}, {245, u"received by"}}) {
        // Set again on each pass, because the previous pass leaves the 9-point label font active
        // and the dots must be measured at 7 points.
        pl.pismo(false, 7);
        pl.barva(Tplatno::seda);
        const qreal sirka_tecek = pl.sirka(tecky);
        pl.text_vpravo(535, y + 10, tecky);
        pl.pismo(false, 9);
        pl.barva(Tplatno::cerna);
        const QString popisek = tr(klic) + u':';
        pl.text(525 - sirka_tecek - pl.sirka(popisek), y, popisek);
    }

    pl.pismo(false, 9);
    pl.barva(Tplatno::cerna);
    // The total stands on the same line as the "received from" or "issued to" label.
    pl.text_vpravo(535, 120, Formatovat_castku_s_menou(celkem, mena));
    pl.pismo(false, 7);
    pl.text_vpravo(535, 135, slovne);
    // The purpose keeps to its column right of the partner's address and above the issuer's signature line.
    const qreal sirka_ucelu = 535 - (kSirkaAdresy + kMezeraSloupcu);
    // The line limit is (205 - 5 - 157) / line height. With a 12-point line height, 43 / 12
    // truncates to 3 lines, and zkratit_radky keeps at least one.
    const QStringList ucel = pl.zkratit_radky(
        pl.radky_zalomeni(sirka_ucelu, d.ucel_platby),
        static_cast<qsizetype>((kPodpisVydal - kMezeraSloupcu / 2 - kUcel) / pl.vyska_radku()), sirka_ucelu);
    qreal y = kUcel;
    for (const QString& radek : ucel) {
        // Right-aligned at 535 so that each line ends under the amount.
        pl.text_vpravo(535, y, radek);
        y += pl.vyska_radku();
    }
    pl.ukoncit();
}

} // namespace kal
