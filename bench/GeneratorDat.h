#pragma once

#include "model/Faktura.h"
#include "model/Firma.h"
#include "model/Kontext.h"
#include "model/Partner.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace kal::bench {

// Deterministic test data for benchmarks: the same seed gives the same companies and documents on every
// run, so figures compare between builds. Values are realistic (Czech rates, prices with cents, whole and
// fractional quantities, all three price types) rather than uniform noise.
class TGenerator_dat final {
public:
    explicit TGenerator_dat(std::uint32_t seed = 20260101) : m_nahoda(seed) {}

    // A company identity; platce sets the VAT-payer flag.
    Tfirma firma(int poradi, bool platce = true);
    // A partner of the open company with its own firm.
    std::shared_ptr<Tpartner> partner(int poradi);
    // One item line: rate 0, 12 or 21 %, price 0.01 to 99 999.99, quantity 1 to 100 (a fifth with decimals).
    Tpolozka polozka();
    // An outgoing standard invoice with pocet_polozek lines, numbered from poradi, rounding unit 1 for a third.
    Pfaktura faktura(int poradi, int pocet_polozek, bool platce = true);
    std::vector<Pfaktura> faktury(int pocet, int pocet_polozek);
    // A whole open company in the context: its identity and default number formats, pocet_partneru partners
    // (their firms in the firm list) and pocet_faktur outgoing invoices spread over the partners, with
    // unique numbers.
    void firma_v_kontextu(Tkontext& kontext, int pocet_partneru, int pocet_faktur, int pocet_polozek);

private:
    int cislo(int od, int do_vcetne) { return std::uniform_int_distribution<int>(od, do_vcetne)(m_nahoda); }

    std::mt19937 m_nahoda;
};

} // namespace kal::bench
