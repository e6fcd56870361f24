#pragma once

#include "ChybaSouboru.h"

#include "model/Firma.h"
#include "model/Partner.h"
#include "platform/Soubory.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

namespace kal {

class Tkontext;
class Tdoklady_firmy;
class Uzivatel;

// Firm files in the data folder's "partners/", partner files in the open company's "partners/", their
// identifiers and what an identifier change does on disk, and the removal of partners and firms.
class Tpartneri_firem final {
public:
    // `doklady` may be null while no document storage is attached; documents are then not rewritten.
    Tpartneri_firem(Tkontext& kontext, Uzivatel& uzivatel, Tdoklady_firmy* doklady = nullptr);

    void nastavit_doklady(Tdoklady_firmy* doklady) { m_doklady = doklady; }

    // Start-up: reads every firm file of the data folder into the firm list. Each firm's identifier is its file
    // name; nothing is written.
    void Nacist_firmy(Tchyby_souboru& chyby);
    // Opening a company: reads its partner files. A partner whose firm is unknown is reported and skipped;
    // a file that cannot be read goes into `chyby`.
    void Nacist_partnery(Tchyby_souboru& chyby);
    // Opening a company: recomputes every partner's firm and partner identifier; the documents of a partner
    // whose identifier changed are written again.
    void Zkontrolovat_identifikatory(Tchyby_souboru& chyby);

    // Writes a firm file ("my_company.xml" for the open company's own firm) with its `datum` as time.
    Vysledek_zapisu Zapsat_firmu(const Tfirma& firma);
    // Writes the partner's firm file, then its partner file.
    Vysledek_zapisu Zapsat_partnera(const Tpartner& partner);
    // The same for many partners at once (zapsat_soubory): every firm file, then every partner file whose firm
    // was written. One result per partner, in order.
    std::vector<Vysledek_zapisu> Zapsat_partnery(const std::vector<std::shared_ptr<Tpartner>>& partneri);
    // `datum` := now, write, and queue the partner once for upload. False (and the user told) on failure.
    bool Partner_k_ulozeni(const std::shared_ptr<Tpartner>& partner);
    // Whether the partner or its firm differs from the last saved snapshot.
    bool partner_zmenen(const Tpartner& partner) const;

    // Identifiers: recompute (rozdil1 is the lowest detail level to use, 0 normally) and carry the change to disk.
    void ID_firmy(Tfirma& firma, int rozdil1 = 0);
    void ID_partnera(Tpartner& partner, int rozdil1 = 0);
    void ID_firmy_zmeneno(Tfirma& firma, const QString& stare_ID);
    void ID_partnera_zmeneno(Tpartner& partner, const QString& stare_ID);

    // Deletes the partner file and drops the partner from the list.
    void Odebrat_partnera(const std::shared_ptr<Tpartner>& partner);
    // With the check: nothing happens (false) while another own company still has a partner file of the firm;
    // otherwise the firm file is deleted and the result tells whether the firm was in the list. Without the
    // check the firm only leaves the list.
    bool Odebrat_firmu(const std::shared_ptr<Tfirma>& firma, bool s_kontrolou = true);
    // The "Odebrat partnera" button: asks, logs the partner (and the firm, when it goes too) and removes them.
    // True when the partner was removed.
    bool Odebrani_partnera(const std::shared_ptr<Tpartner>& partner);
    // A downloaded firm changed its identifier: every other own company's partner file of the old identifier is
    // renamed (and logged there), then the old firm leaves the list.
    void Prejmenovat_partnery_firmy(const std::shared_ptr<Tfirma>& stara_firma, const QString& nove_ID);

private:
    using Tfirmy = std::vector<std::shared_ptr<Tfirma>>;

    // Where the firm's or partner's file goes (its folder made), or why it cannot be written.
    Vysledek_zapisu cesta_firmy(const Tfirma& firma, QString& cesta) const;
    Vysledek_zapisu cesta_partnera(const Tpartner& partner, QString& cesta) const;

    QString slozka_firmy() const;
    void nahlasit(const Tchyba_souboru& chyba);
    void nahlasit(const Vysledek_zapisu& v);
    void zapsat_do_logu(const QString& cesta, const QString& text);
    // Renames a partner file; a missing source is ignored, an existing target is reported (into `proc` when
    // given, else to the user). True when a file was renamed.
    bool prejmenovat_soubor_partnera(const QString& slozka_firmy, const QString& z_ID, const QString& na_ID,
                                     QString* proc = nullptr);
    // In every own company but the open one: the partner file of the old firm identifier takes the new one,
    // and the partner identifier it holds goes into that company's log.
    void prejmenovat_v_ostatnich_firmach(const QString& stare_ID, const QString& nove_ID);
    // Partners whose identifier changed: each is written, then every document of theirs gets `datum` := now and
    // is written again, and the identifier given up is logged. When the partner or any of its documents cannot
    // be written, the partner takes its old identifier back, everywhere.
    void dokoncit_prejmenovani(const std::vector<std::pair<Tpartner*, QString>>& prejmenovani);
    // Writes the firm file and reads it back; the reason when either fails.
    QString zapsat_a_overit_firmu(const Tfirma& firma);
    // Whether the open company or any own company has a partner file named with this firm identifier.
    bool ma_soubor_partnera(const QString& ID_firmy) const;

    // The identifier for a detail-level text: sanitised and free. A firm (partner) keeps the identifier it has
    // when that is one of the candidates ("text", "text (2)", ...), otherwise it takes the first free one.
    QString ID_firmy_z_textu(const Tfirma& firma, const QString& text) const;
    QString ID_partnera_z_textu(const Tpartner& partner, const QString& text) const;
    // Free for this firm: no other firm has it, no firm file or partner file of the open company that failed to
    // load is named so, and no other file of that name lies in the data folder's "partners/". Letter case aside.
    bool volne_ID_firmy(const Tfirma& firma, const QString& ID) const;
    bool volne_ID_partnera(const Tpartner& partner, const QString& ID) const;

    // Candidates for a collision: the firms (or partners) whose names give one identifier.
    std::vector<Tfirma*> firmy_se_jmenem(const QString& nazev) const;
    std::vector<Tpartner*> partneri_se_jmenem(const QString& nazev) const;
    QString stare_ID_partnera(const Tpartner& partner, const QString& stare_ID) const;
    void zapamatovat_ID_partneru();

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tdoklady_firmy* m_doklady;

    // Files that could not be loaded (case-folded names without ".xml"): firm files of the data folder and
    // partner files of the open company. They are never written over.
    QSet<QString> m_nenactene_firmy;
    QSet<QString> m_nenacteni_partneri;
    // Identifiers of the partners when the outermost identifier pass began.
    QHash<const Tpartner*, QString> m_ID_partneru;
    int m_hloubka = 0;
    bool m_hromadne = false;
    // While a bulk pass runs: errors go here instead of to the user, names are looked up in an index, and the
    // renamed partners are written with their documents once at the end.
    Tchyby_souboru* m_chyby = nullptr;
    QHash<QString, std::vector<Tfirma*>>* m_firmy_podle_jmena = nullptr;
    QHash<QString, std::vector<Tpartner*>>* m_partneri_podle_jmena = nullptr;
    std::vector<std::pair<Tpartner*, QString>>* m_prejmenovani = nullptr;
};

} // namespace kal
