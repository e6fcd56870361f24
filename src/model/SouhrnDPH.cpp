#include "SouhrnDPH.h"

#include "Zaokrouhleni.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

namespace kal {

namespace {

__extension__ typedef __int128 i128;

const Money kSto = Money::fromUnits(100);
constexpr std::int64_t kHaler = 100; // in ten-thousandths
// Shares of the rounding are worked out in hundred-millionths, so that the largest remainders are compared
// exactly enough to be decided by the amounts and not by an intermediate rounding.
constexpr std::int64_t kJemne = 10000;

i128 abs128(i128 x) {
    return x < 0 ? -x : x;
}

// n / d to the nearest integer, halves away from zero; d > 0.
i128 deleni_zaokrouhlene(i128 n, i128 d) {
    const i128 q = abs128(n) / d;
    const i128 r = abs128(n) % d;
    const i128 v = r * 2 >= d ? q + 1 : q;
    return n < 0 ? -v : v;
}

// floor(n / d); d > 0.
i128 deleni_dolu(i128 n, i128 d) {
    i128 q = n / d;
    if (n % d != 0 && n < 0)
        --q;
    return q;
}

Money money_z(i128 raw) {
    if (raw < std::numeric_limits<std::int64_t>::min() || raw > std::numeric_limits<std::int64_t>::max())
        throw PreteceniCastky("Částka je mimo rozsah.");
    return Money::fromRaw(static_cast<std::int64_t>(raw));
}

// A small scratch list without a heap allocation for the usual handful of rates.
template <typename T> class Pracovni final {
public:
    explicit Pracovni(std::size_t n) : m_n(n) {
        if (n > m_maly.size())
            m_velky.resize(n);
    }
    T& operator[](std::size_t i) { return begin()[i]; }
    T* begin() { return m_n > m_maly.size() ? m_velky.data() : m_maly.data(); }
    T* end() { return begin() + m_n; }

private:
    std::size_t m_n;
    std::array<T, 8> m_maly{};
    std::vector<T> m_velky;
};

} // namespace

Money Rozdil_zaokrouhleni(Money P, Money jednotka) {
    if (jednotka <= Money::fromRaw(kHaler))
        return Money();
    const bool zaporna = P < Money();
    const Money abs = zaporna ? -P : P;
    const Money f = FMod(abs, jednotka);
    if (f.isZero())
        return Money();
    const Money A = f + f >= jednotka ? jednotka - f : -f;
    return zaporna ? -A : A;
}

Tskupina_DPH& Tsouhrn_DPH::skupina(Money sazba) {
    auto it = std::lower_bound(skupiny.begin(), skupiny.end(), sazba,
                               [](const Tskupina_DPH& s, Money p) { return s.sazba < p; });
    if (it == skupiny.end() || it->sazba != sazba) {
        Tskupina_DPH nova;
        nova.sazba = sazba;
        it = skupiny.insert(it, nova);
    }
    return *it;
}

const Tskupina_DPH* Tsouhrn_DPH::najit(Money sazba) const {
    const auto it =
        std::find_if(skupiny.begin(), skupiny.end(), [&](const Tskupina_DPH& s) { return s.sazba == sazba; });
    return it != skupiny.end() ? &*it : nullptr;
}

void Tsouhrn_DPH::Pridat(Money sazba, Money castka, Ttyp_ceny typ) {
    if (!platce) {
        cena += castka;
        return;
    }
    Tskupina_DPH& g = skupina(sazba);
    switch (typ) {
    case Ttyp_ceny::bez_dane:
        g.zaklady_bez_dane += castka;
        break;
    case Ttyp_ceny::s_dani:
        g.ceny_s_dani += castka;
        break;
    case Ttyp_ceny::jen_zaklad:
        g.nezdanene += castka;
        break;
    }
}

void Tsouhrn_DPH::Spocitat_skupiny() {
    if (platce) {
        for (Tskupina_DPH& g : skupiny) {
            const Money DPH_ze_zakladu = Procento(g.zaklady_bez_dane, g.sazba);
            const Money DPH_v_cenach = DPH_v_cene4(g.ceny_s_dani, g.sazba);
            Tvypocitana_DPH_sazba& c = g.castky;
            c.DPH = DPH_ze_zakladu + DPH_v_cenach;
            c.cena = g.zaklady_bez_dane + DPH_ze_zakladu + g.ceny_s_dani + g.nezdanene;
            c.zaklad = c.cena - c.DPH;
            c.zaklad_zdanitelny = c.zaklad - g.nezdanene;
        }
        secist();
    }
    cena_pred_zaokrouhlenim = cena;
}

void Tsouhrn_DPH::secist() {
    zaklad = DPH = cena = Money();
    for (const Tskupina_DPH& g : skupiny) {
        zaklad += g.castky.zaklad;
        DPH += g.castky.DPH;
        cena += g.castky.cena;
    }
}

// The amount due is P + A brought to the haléř. A payer's groups then get printed prices that add up to it:
// each group's ideal price is its price plus its share of A, the share being A × price / P when every group's
// price has the sign of P, and A × |price| / Σ|price| otherwise (so that groups of opposite signs cannot
// amplify the adjustment); the ideal prices are cut to the haléř and the haléře still missing go to the
// largest remainders. The VAT of each group is taken out of its price by price × p / (100 + p), leaving out
// the bases that bear no VAT; the base is the price less the VAT.
void Tsouhrn_DPH::Zaokrouhlit(Money jednotka) {
    cena_pred_zaokrouhlenim = cena;
    rozdil_zaokrouhleni = Rozdil_zaokrouhleni(cena, jednotka);
    const Money cil = R2(cena + rozdil_zaokrouhleni);
    for (Tskupina_DPH& g : skupiny)
        g.pred_zaokrouhlenim = g.castky;
    if (platce && !skupiny.empty()) {
        rozdelit(rozdil_zaokrouhleni, cil);
        if (!rozdil_zaokrouhleni.isZero())
            for (Tskupina_DPH& g : skupiny) {
                const Tvypocitana_DPH_sazba& p = g.pred_zaokrouhlenim;
                g.zmena_zaokrouhlenim =
                    R2(p.cena) != g.castky.cena || R2(p.zaklad) != g.castky.zaklad || R2(p.DPH) != g.castky.DPH;
            }
    }
    cena = cil;
}

void Tsouhrn_DPH::Zaokrouhlit_na_platidlo(Money minca) {
    const Money A = Rozdil_zaokrouhleni(cena, minca);
    if (A.isZero())
        return;
    const Money cil = R2(cena + A);
    if (platce && !skupiny.empty())
        rozdelit(A, cil);
    rozdil_zaokrouhleni += A;
    cena = cil;
}

void Tsouhrn_DPH::rozdelit(Money A, Money cil) {
    const std::size_t n = skupiny.size();
    if (n == 1) {
        skupiny.front().castky.cena = cil;
    } else {
        i128 P = 0, soucet_abs = 0;
        for (const Tskupina_DPH& g : skupiny) {
            P += g.castky.cena.raw();
            soucet_abs += abs128(g.castky.cena.raw());
        }
        const bool stejne_znamenko = P != 0 && std::all_of(skupiny.begin(), skupiny.end(), [&](const Tskupina_DPH& g) {
                                         const std::int64_t c = g.castky.cena.raw();
                                         return c == 0 || (c < 0) == (P < 0);
                                     });
        // Ideal prices in hundred-millionths; haléře (floor) and remainders.
        Pracovni<i128> idealni(n);
        Pracovni<i128> halere(n);
        Pracovni<std::int64_t> zbytky(n);
        i128 soucet_haleru = 0;
        const i128 jeden_haler = i128(kHaler) * kJemne;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t c = skupiny[i].castky.cena.raw();
            i128 podil = 0;
            if (!A.isZero()) {
                if (stejne_znamenko)
                    podil = deleni_zaokrouhlene(i128(A.raw()) * c * kJemne * (P < 0 ? -1 : 1), abs128(P));
                else if (soucet_abs != 0)
                    podil = deleni_zaokrouhlene(i128(A.raw()) * abs128(c) * kJemne, soucet_abs);
            }
            idealni[i] = i128(c) * kJemne + podil;
            halere[i] = deleni_dolu(idealni[i], jeden_haler);
            zbytky[i] = static_cast<std::int64_t>(idealni[i] - halere[i] * jeden_haler);
            soucet_haleru += halere[i];
        }
        // Order of the largest remainders: remainder, then the larger ideal amount, then the earlier rate.
        Pracovni<std::size_t> serazene(n);
        std::iota(serazene.begin(), serazene.end(), std::size_t{0});
        std::sort(serazene.begin(), serazene.end(), [&](std::size_t a, std::size_t b) {
            if (zbytky[a] != zbytky[b])
                return zbytky[a] > zbytky[b];
            if (abs128(idealni[a]) != abs128(idealni[b]))
                return abs128(idealni[a]) > abs128(idealni[b]);
            return a < b;
        });
        i128 chybi = cil.raw() / kHaler - soucet_haleru;
        for (std::size_t k = 0; chybi > 0; ++k, --chybi)
            halere[serazene[k % n]] += 1;
        for (std::size_t k = 0; chybi < 0; ++k, ++chybi)
            halere[serazene[n - 1 - k % n]] -= 1;
        for (std::size_t i = 0; i < n; ++i)
            skupiny[i].castky.cena = money_z(halere[i] * kHaler);
    }
    for (Tskupina_DPH& g : skupiny) {
        Tvypocitana_DPH_sazba& c = g.castky;
        const bool zdanitelna = !g.zaklady_bez_dane.isZero() || !g.ceny_s_dani.isZero();
        c.DPH = zdanitelna && !g.sazba.isZero() ? DPH_v_cene(c.cena - g.nezdanene, g.sazba) : Money();
        c.zaklad = c.cena - c.DPH;
    }
    secist();
}

} // namespace kal
