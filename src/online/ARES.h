#pragma once

#include "RejstrikARES.h"
#include "UlohaSite.h"

#include <functional>
#include <optional>

namespace kal {

// One business-register lookup (`TARES`): an IČ or a company name in, a company record out, in one of two modes
// fixed when it starts. It runs as a network job; the busy state, the result and the end are hand-overs to the
// user-interface thread, and so are its messages and retry questions.
class TARES final : public TUloha_site {
public:
    enum class Rezim { partner, moje_firma };

    static inline const QString kNazevOkna = QStringLiteral("ARES");
    static constexpr int kSpojeniMs = 30000;
    static constexpr int kCteniMs = 30000;

    TARES(Rezim rezim, QString vstup, const Tadresy_sluzeb& sluzby, Uzivatel& uzivatel);
    // With another back-end (and its time-outs), as tests use.
    TARES(Rezim rezim, QString vstup, std::unique_ptr<Trejstrik_ARES> rejstrik, Uzivatel& uzivatel,
          int spojeni_ms = kSpojeniMs, int cteni_ms = kCteniMs);

    // Hand-overs, each run on the user-interface thread. `ziskano` gets the record; when its doplnit_udaje is
    // set the receiver opens the company editor instead of taking it over.
    std::function<void(Rezim, bool probiha)> probiha;
    std::function<void(Rezim, const Tudaje_ARES&)> ziskano;
    std::function<void(Rezim)> konec;

    void spustit() override;

    Rezim rezim() const { return m_rezim; }
    // Set when the user gave up a failed request or the register knows no such company.
    bool selhalo() const { return m_selhalo; }
    // The record found, after the lookup ended.
    const std::optional<Tudaje_ARES>& vysledek() const { return m_vysledek; }

private:
    void hledat(TOpakovany_pozadavek& spojeni);
    // Whether the register found what was asked; otherwise says why, with `nenalezeno` when it had nothing.
    bool nalezeno(const Trejstrik_ARES::Vysledek& v, const QString& nenalezeno);

    Rezim m_rezim;
    QString m_vstup;
    std::unique_ptr<Trejstrik_ARES> m_rejstrik;
    int m_spojeni_ms;
    int m_cteni_ms;
    bool m_selhalo = false;
    std::optional<Tudaje_ARES> m_vysledek;
};

} // namespace kal
