#pragma once

#include "SpravaFirem.h"

#include <functional>

namespace kal {

class TAplikace;
class Tkontext;
class Tpartneri_firem;
class Tslozka_firmy;
class Uzivatel;

// The program's side of the partner and company editor's hand-over: identifiers and files through the company
// machinery, a new own company through the company switch. What the pages show is left to the hooks.
class Tsprava_firem_programu final : public Tsprava_firem {
public:
    Tsprava_firem_programu(Tkontext& kontext, Uzivatel& uzivatel, TAplikace& aplikace, Tpartneri_firem& partneri,
                           Tslozka_firmy& slozka);

    void Pridan_partner(const std::shared_ptr<Tpartner>& partner) override;
    void Upraven_partner(const std::shared_ptr<Tpartner>& partner) override;
    bool Pridat_moji_firmu(const Tfirma& firma) override {
        return Pridat_moji_firmu(firma, !m_ocekavane_IC.isEmpty() && firma.IC == m_ocekavane_IC ? m_ocekavany_udaj
                                                                                                : QString());
    }
    // The same for a company the business register found: a company folder without settings yet takes
    // `udaj_o_registraci` as its registration statement.
    bool Pridat_moji_firmu(const Tfirma& firma, const QString& udaj_o_registraci);
    // A company the register found with an incomplete address goes through the editor; when it is saved with
    // that IČ, it takes this statement. An empty IČ forgets it.
    void ocekavat_udaj_o_registraci(const QString& IC, const QString& udaj) {
        m_ocekavane_IC = IC;
        m_ocekavany_udaj = udaj;
    }
    void Upravena_moje_firma() override;

    // Hooks: the invoice editor takes a partner just added by hand (and the partner search is cleared), and
    // shows an edited partner again when it is the one on the invoice; the company selector is refilled; the
    // pages show the open company's identity again.
    std::function<void(const std::shared_ptr<Tpartner>&)> zobrazit_novy_partner;
    std::function<void(const std::shared_ptr<Tpartner>&)> zobrazit_upraveny_partner;
    std::function<void()> obnovit_vyber_firem;
    std::function<void()> obnovit_moji_firmu;

private:
    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    TAplikace& m_aplikace;
    Tpartneri_firem& m_partneri;
    Tslozka_firmy& m_slozka;
    QString m_ocekavane_IC;
    QString m_ocekavany_udaj;
};

} // namespace kal
