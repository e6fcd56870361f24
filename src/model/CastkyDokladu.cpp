#include "CastkyDokladu.h"

#include "Zaokrouhleni.h"

namespace kal {

namespace {
const Money kSto = Money::fromUnits(100);
} // namespace

Money Jednotkova_cena_s_DPH(const Tpolozka& p) {
    if (p.typ_ceny == Ttyp_ceny::bez_dane)
        return p.cena + R2(Procento(p.cena, p.DPH));
    return p.cena;
}

Money Zaklad_polozky(const Tpolozka& p) {
    const Money T = Soucin_s_poctem(p.cena, p.pocet);
    if (p.typ_ceny == Ttyp_ceny::s_dani)
        return T - R2(Soucin(K(p.DPH), T));
    return T;
}

Money Cena_sazby(const TDPH_sazba1& s) {
    if (s.typ_ceny == Ttyp_ceny::s_dani)
        return s.castka;
    return s.castka + R2(Procento(s.castka, s.procenta));
}

Money Zaklad_sazby(const TDPH_sazba1& s) {
    if (s.typ_ceny == Ttyp_ceny::s_dani)
        return s.castka - R2(Soucin(K(s.procenta), s.castka));
    return s.castka;
}

Money Cena_dokladu(const Tfaktura& f) {
    Money S;
    if (!f.polozky.empty()) {
        for (const auto& p : f.polozky)
            S = Soucin_s_poctem(Jednotkova_cena_s_DPH(p), p.pocet, S);
        return S;
    }
    if (!f.sazby.empty()) {
        for (const auto& s : f.sazby) {
            if (s.typ_ceny == Ttyp_ceny::bez_dane)
                S = Pricist_soucin_podil(S + s.castka, s.castka, s.procenta, kSto);
            else
                S += s.castka;
        }
        return S;
    }
    return f.cena;
}

Tcastky_polozky Castky_polozky(const Tpolozka& p, bool platce) {
    const Money T = Soucin_s_poctem(p.cena, p.pocet);
    if (!platce)
        return {T, T};
    switch (p.typ_ceny) {
    case Ttyp_ceny::s_dani:
        return {Soucin_podil(T, kSto, kSto + p.DPH), T};
    case Ttyp_ceny::bez_dane:
        return {T, Soucin_podil(T, kSto + p.DPH, kSto)};
    case Ttyp_ceny::jen_zaklad:
        break;
    }
    return {T, T};
}

Tsouhrn_DPH Castky_dokladu(const Tfaktura& f) {
    Tsouhrn_DPH s(f.dodavatel.platce_DPH);
    if (!f.polozky.empty()) {
        if (s.platce) {
            for (const auto& p : f.polozky)
                s.Pridat_zaklad(p.DPH, Castky_polozky(p, true).zaklad, p.typ_ceny != Ttyp_ceny::jen_zaklad);
            s.Spocitat_skupiny();
        } else {
            for (const auto& p : f.polozky)
                s.cena += Soucin_s_poctem(p.cena, p.pocet);
            s.cena_pred_zaokrouhlenim = s.cena;
        }
        s.Zaokrouhlit(f.zaokrouhleni);
        return s;
    }
    if (!f.sazby.empty()) {
        for (const auto& r : f.sazby) {
            Money zaklad = r.castka, DPH, cena = r.castka;
            if (r.typ_ceny == Ttyp_ceny::s_dani) {
                zaklad = Soucin_podil(r.castka, kSto, kSto + r.procenta);
                DPH = r.castka - zaklad;
            } else if (r.typ_ceny == Ttyp_ceny::bez_dane) {
                DPH = Procento(r.castka, r.procenta);
                cena = r.castka + DPH;
            }
            if (s.platce) {
                auto& g = s.skupina(r.procenta);
                g.zaklad += zaklad;
                if (r.typ_ceny != Ttyp_ceny::jen_zaklad)
                    g.zaklad_zdanitelny += zaklad;
                g.DPH += DPH;
                g.cena += cena;
                s.zaklad += zaklad;
                s.DPH += DPH;
            }
            s.cena += cena;
        }
        s.cena_pred_zaokrouhlenim = s.cena;
        return s;
    }
    s.cena = s.cena_pred_zaokrouhlenim = f.cena;
    return s;
}

void Doplnit_DPH_z_faktury(Tpokladni_doklad& d, const Tfaktura& f) {
    d.sazby.clear();
    if (!f.dodavatel.platce_DPH) {
        d.castka = Cena_dokladu(f);
        return;
    }
    if (!f.polozky.empty()) {
        for (const auto& p : f.polozky)
            d.Pridat_DPH(p.DPH, Zaklad_polozky(p), Money());
    } else if (!f.sazby.empty()) {
        for (const auto& s : f.sazby)
            d.Pridat_DPH(s.procenta, Zaklad_sazby(s), Money());
    } else {
        d.castka = f.cena;
        return;
    }
    const Tmena* mena = f.mena ? f.mena.get() : d.mena.get();
    // Cash is paid in coins that exist: a receipt in euros keeps its cents, one in crowns is whole.
    const Money minca = mena && mena->nejmensi_platidlo > Money() ? mena->nejmensi_platidlo : Money::fromUnits(1);
    for (auto& r : d.sazby) {
        const Money DPH = Procento(r.zaklad, r.procenta);
        const Money cena = Zaokrouhlit_na(r.zaklad + DPH, minca);
        r.DPH = R2(Soucin(K(r.procenta), cena));
        r.zaklad = cena - r.DPH;
    }
}

} // namespace kal
