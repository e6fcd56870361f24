#include "PdfNastroje.h"
#include "TempData.h"

#include "model/CastkaSlovy.h"
#include "model/CastkyDokladu.h"
#include "model/EditorCastky.h"
#include "model/TextCastky.h"
#include "model/Zaokrouhleni.h"
#include "output/PdfFaktury.h"
#include "output/TabulkaPolozek.h"

#include <QPdfWriter>

#include <gtest/gtest.h>

#include <random>

using namespace kal;
using namespace kal::test;
using namespace Qt::StringLiterals;

// Thousands of generated documents: whatever they hold, every place that shows a document's total shows the
// same number, the VAT summary adds up to it and each of its rows adds up.

namespace {

class Generator final {
public:
    explicit Generator(unsigned seed) : m_rng(seed) {}

    int cislo(int od, int do_) { return std::uniform_int_distribution<int>(od, do_)(m_rng); }
    bool nahoda(int procent) { return cislo(1, 100) <= procent; }

    // A decimal text with up to `des` decimals, as a user types it.
    QString text(int max_celych, int des, bool zaporne) {
        QString t = QString::number(cislo(0, max_celych));
        const int d = cislo(0, des);
        if (d > 0)
            t += u',' + QString::number(cislo(0, static_cast<int>(std::pow(10, d)) - 1)).rightJustified(d, u'0');
        return zaporne ? u'-' + t : t;
    }

    Pfaktura faktura(const std::shared_ptr<Tmena>& mena) {
        auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        f->dodavatel.platce_DPH = nahoda(70);
        f->mena = mena;
        static const char* const jednotky[] = {"0.01", "0.05", "0.1", "0.5", "1", "2", "5", "10", "100"};
        f->zaokrouhleni = *Money::zTextu(QString::fromLatin1(jednotky[cislo(0, 8)]), u'.');
        static const char* const sazby[] = {"0", "10", "12", "15", "21", "10.5"};
        const auto sazba = [&] { return *Money::zTextu(QString::fromLatin1(sazby[cislo(0, 5)]), u'.'); };
        const auto typ = [&] {
            const int t = cislo(0, 9);
            return t < 5 ? Ttyp_ceny::bez_dane : (t < 9 ? Ttyp_ceny::s_dani : Ttyp_ceny::jen_zaklad);
        };
        if (f->dodavatel.platce_DPH && nahoda(10)) {
            // Recorded by rates.
            for (int i = cislo(1, 4); i > 0; --i)
                f->Pridat_sazbu({sazba(), Precist_castku(text(50000, 2, nahoda(10))), typ()});
            return f;
        }
        const bool oprava = nahoda(15); // a correction or settlement: some lines negative
        for (int i = cislo(1, 8); i > 0; --i) {
            Tpolozka p;
            p.popis = u"Položka"_s;
            p.pocet = Precist_cislo(text(nahoda(20) ? 1000 : 20, 4, false));
            p.cena = Precist_castku(text(nahoda(20) ? 100000 : 2000, 4, oprava && nahoda(50)));
            p.DPH = sazba();
            p.typ_ceny = typ();
            f->Pridat_polozku(p);
        }
        return f;
    }

private:
    std::mt19937 m_rng;
};

std::shared_ptr<Tmena> mena(const char16_t* kod, const char* minca) {
    auto c = std::make_shared<Tmena>();
    c->kod = QString::fromUtf16(kod);
    c->zkratka = c->kod == u"CZK" ? u"Kč"_s : u"€"_s;
    c->format = 3;
    c->format_zaporneho_cisla = 8;
    c->nejmensi_platidlo = *Money::zTextu(QString::fromLatin1(minca), u'.');
    return c;
}

Money abs(Money m) {
    return m < Money() ? -m : m;
}

bool v_halerich(Money m) {
    return m.raw() % 100 == 0;
}

// The editor's total of the document as its rows would hold it after opening it and after retyping every row.
Money celkem_editoru(const Tfaktura& f) {
    const bool platce = f.dodavatel.platce_DPH;
    if (!f.polozky.empty()) {
        std::vector<Tzobrazena_polozka_texty> radky;
        for (const Tpolozka& p : f.polozky)
            radky.push_back(Radek_z_polozky(p, platce));
        const Money otevreny = Souhrn_polozek(radky, platce, f.zaokrouhleni).cena;
        for (auto& r : radky)
            Zobrazit_castky(r, platce);
        EXPECT_EQ(Souhrn_polozek(radky, platce, f.zaokrouhleni).cena, otevreny);
        return otevreny;
    }
    const auto radky = Pridat_sazby({}, f.sazby);
    return Souhrn_sazeb(radky, platce, Formatovat_castku(f.cena), f.zaokrouhleni).cena;
}

void overit(const Tfaktura& f, int i) {
    SCOPED_TRACE(testing::Message() << "document " << i);
    const Tsouhrn_DPH s = Castky_dokladu(f);
    const Money P = s.cena;

    // One total everywhere.
    EXPECT_EQ(celkem_editoru(f), P);
    EXPECT_EQ(Cena_dokladu(f), P);
    const pdf::Tsouhrn_PDF papir = pdf::Spocitat_souhrn(f, false);
    EXPECT_EQ(papir.celkem, P);

    // The amount due: in haléř, on the unit's grid, at most half a unit from the exact total.
    EXPECT_TRUE(v_halerich(P)) << P.naText().toStdString();
    const Money u = f.zaokrouhleni;
    if (u > Money::fromRaw(100)) {
        EXPECT_TRUE(FMod(P, u).isZero()) << P.naText().toStdString() << " / " << u.naText().toStdString();
        EXPECT_LE(abs(P - s.cena_pred_zaokrouhlenim) + abs(P - s.cena_pred_zaokrouhlenim), u);
    } else {
        EXPECT_LE(abs(P - s.cena_pred_zaokrouhlenim), Money::fromRaw(50));
    }

    // The summary adds up: every row, the rows to the totals, the totals to the amount due.
    if (s.platce) {
        Money B, V, C;
        for (const Tskupina_DPH& g : s.skupiny) {
            const Tvypocitana_DPH_sazba& c = g.castky;
            EXPECT_TRUE(v_halerich(c.zaklad) && v_halerich(c.DPH) && v_halerich(c.cena));
            EXPECT_EQ(c.zaklad + c.DPH, c.cena) << g.sazba.naText().toStdString();
            // Nothing untaxed is taxed, a rate of 0 charges nothing.
            if (g.sazba.isZero() || (g.zaklady_bez_dane.isZero() && g.ceny_s_dani.isZero())) {
                EXPECT_EQ(c.DPH, Money());
            }
            // The rounding moves a rate by at most its share of the adjustment (plus the haléř it is cut to) and
            // its VAT by no more than the VAT in that move.
            const Money posun = abs(c.cena - g.pred_zaokrouhlenim.cena);
            EXPECT_LE(posun, abs(s.rozdil_zaokrouhleni) + Money::fromRaw(100));
            if (!g.sazba.isZero()) {
                EXPECT_LE(abs(c.DPH - g.pred_zaokrouhlenim.DPH),
                          R2_podilu(posun, g.sazba, Money::fromUnits(100) + g.sazba) + Money::fromRaw(200));
            }
            B += c.zaklad;
            V += c.DPH;
            C += c.cena;
        }
        if (!s.skupiny.empty()) {
            EXPECT_EQ(C, P);
            EXPECT_EQ(B, s.zaklad);
            EXPECT_EQ(V, s.DPH);
            EXPECT_EQ(papir.zaklad + papir.DPH, P);
        }
    } else {
        EXPECT_TRUE(s.skupiny.empty());
    }

    // A cash receipt for it carries the total, paid in the currency's coins.
    Tpokladni_doklad d;
    Doplnit_DPH_z_faktury(d, f);
    const Money minca = f.mena->nejmensi_platidlo;
    const Money castka = Castka_pokladniho_dokladu(d);
    EXPECT_EQ(castka, P + Rozdil_zaokrouhleni(P, minca));
    EXPECT_TRUE(FMod(castka, minca).isZero()) << castka.naText().toStdString();
    for (const TDPH_sazba& r : d.sazby) {
        EXPECT_TRUE(v_halerich(r.zaklad) && v_halerich(r.DPH));
        if (r.procenta.isZero()) {
            EXPECT_EQ(r.DPH, Money());
        }
    }
    EXPECT_TRUE(Castka_slovy(castka).has_value());
}

TEST(VlastnostiCastek, EveryGeneratedDocumentHasOneTotalThatItsSummaryMeets) {
    Generator g(20261213);
    const auto czk = mena(u"CZK", "1");
    const auto eur = mena(u"EUR", "0.01");
    for (int i = 0; i < 4000; ++i) {
        const Pfaktura f = g.faktura(g.nahoda(70) ? czk : eur);
        overit(*f, i);
        if (testing::Test::HasFailure())
            break;
    }
}

TEST(VlastnostiCastek, PrintedAmountDueAndQrAmountAreTheTotal) {
    TempData data;
    Firma_pro_test t;
    pripravit_firmu(t, data.cesta());
    t.kontext.nastaveni.zobrazit_QR_kod = true;
    Generator g(7);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const Pfaktura vzor = g.faktura(t.CZK);
        if (vzor->polozky.empty())
            continue;
        Pfaktura f = nova_faktura(t, Ttyp_dokladu::bezna, vzor->dodavatel.platce_DPH, u"V"_s + QString::number(i));
        f->zaokrouhleni = vzor->zaokrouhleni;
        f->polozky = vzor->polozky;
        t.kontext.faktury.push_back(f);
        const QString soubor = data.cesta() + f->cislo + u".pdf"_s;
        Tvysledek_vykresleni v;
        {
            QPdfWriter zapis(soubor);
            v = Vykreslit_fakturu(zapis, Pripravit_podklady_faktury(t.kontext, *f, false));
        }
        const Money P = Cena_dokladu(*f);
        const Pdf pdf(soubor);
        const QString text = Formatovat_castku_s_menou(P, t.CZK.get());
        EXPECT_TRUE(pdf.obsahuje(text)) << text.toStdString() << "\n" << pdf.text().toStdString();
        if (P > Money()) {
            EXPECT_TRUE(v.text_QR.contains(u"*AM:"_s + P.naText(0, u'.') + u'*')) << v.text_QR.toStdString();
        }
    }
}

} // namespace
