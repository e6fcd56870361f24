#pragma once

#include "AdresySluzeb.h"
#include "Faktura.h"
#include "Firma.h"
#include "Format.h"
#include "GlobalniNastaveni.h"
#include "HistorieKurzu.h"
#include "KlicTextu.h"
#include "OtiskFaktury.h"
#include "Partner.h"
#include "PokladniDoklad.h"
#include "Reference.h"
#include "ZalohaNastaveni.h"
#include "Zaznamy.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kal {

// Everything the running program keeps about the data folder and the open company. One instance, owned by
// the main window (or a test), handed to whoever needs it. Records are held by shared pointers, so a document
// that refers to a partner, currency or bank keeps it alive even after the list drops it.
class Tkontext final {
public:
    // Folders, each ending with '/'.
    QString slozka_programu; // read-only reference data
    QString slozka_dat;      // everything the user creates

    TGlobalni_nastaveni globalni;
    bool prvni_spusteni = false;
    Tadresy_sluzeb sluzby;
    // The fixed number and date texts every conversion uses.
    TFormat format;

    // Own companies of the data folder and the open one (empty identifier: none open).
    std::vector<Tmoje_firma> moje_firmy;
    QString otevrena_firma;
    Tfirma moje_firma; // identity of the open company
    // Files of the open company: its folder (ending with '/'), the logo and signature pictures found in it
    // (empty: none), and its identity as last saved, to tell whether "my_company.xml" needs writing.
    QString slozka_firmy;
    QString logo;
    QString podpis;
    Tfirma moje_firma_ulozena;

    // Reference data.
    std::vector<std::shared_ptr<Tbanka>> banky;
    std::vector<std::shared_ptr<Tmena>> meny;
    Thistorie_kurzu historie_kurzu; // every daily rate list fetched
    std::vector<std::shared_ptr<Tjazyk>> jazyky;
    QStringList sazby_DPH; // VAT rates in percent as the rate file writes them, the standard rate last
    std::vector<Ttip> tipy;

    // Data of the open company (the firm list is shared by all own companies).
    std::vector<std::shared_ptr<Tfirma>> firmy;
    Tpartneri partneri;
    Tfaktury faktury;
    Tpokladni_doklady pokladni_doklady;
    Tzaloha_nastaveni nastaveni;        // live company settings
    Tzaloha_nastaveni zaloha_nastaveni; // as last loaded or saved

    std::vector<Tsmazana_faktura> smazane_faktury;
    std::vector<Tsmazany_pokladni_doklad> smazane_pokladni_doklady;
    std::vector<Tsmazany_partner> smazani_partneri;
    std::vector<Tsmazana_firma> smazane_firmy;

    std::vector<Tstahnout_fakturu> stahnout_faktury;
    std::vector<Tstahnout_pokladni_doklad> stahnout_pokladni_doklady;
    Pfaktury faktury_k_nahrani;
    Tpartneri partneri_k_nahrani;
    Tpokladni_doklady pokladni_doklady_k_nahrani;
    Pfaktury vybrane_faktury;

    // Lookups; each returns nullptr when absent.
    std::shared_ptr<Tjazyk> jazyk(const QString& kod) const;
    std::shared_ptr<Tmena> mena(const QString& kod) const;
    std::shared_ptr<Tbanka> banka(const QString& BC, const QString& zeme) const;
    std::shared_ptr<Tpartner> partner(const QString& ID) const;
    std::shared_ptr<Tfirma> firma(const QString& ID) const;
    Pfaktura faktura(Tsmer smer, const QString& cislo) const;
    std::shared_ptr<Tpokladni_doklad> pokladni_doklad(Tpokladni_doklad_smer smer, const QString& cislo) const;
    const Tsmazana_faktura* smazana_faktura(Tsmer smer, const QString& cislo) const;
    const Tsmazany_pokladni_doklad* smazany_pokladni_doklad(Tpokladni_doklad_smer smer, const QString& cislo) const;
    const Tsmazany_partner* smazany_partner(const QString& ID) const;
    const Tsmazana_firma* smazana_firma(const QString& ID) const;
    bool Mam_firmu(const QString& zeme, const QString& IC) const;

    // Snapshots of the last saved state, used by synchronisation to see what changed. Of an invoice only its
    // digest is kept (Totisk_faktury).
    void zalohovat(const Tfirma& f);
    void zalohovat(const Tpartner& p);
    void zalohovat(const Tfaktura& f);
    // Takes the digest of an invoice made while its file was read.
    void vlozit_zalohu(Tsmer smer, const QString& cislo, Totisk_faktury otisk);
    const Tfirma* zaloha_firmy(const QString& ID) const;
    const Tpartner* zaloha_partnera(const QString& ID) const;
    std::optional<Totisk_faktury> zaloha_faktury(Tsmer smer, const QString& cislo) const;
    // Room for that many more snapshots of one direction, before a company's invoices are read.
    void rezervovat_zalohy_faktur(Tsmer smer, qsizetype pocet);
    void vymazat_zalohy();

    // Empties everything that belongs to the open company (before opening another one).
    void vymazat_firmu();

private:
    using Tzalohy_faktur = QHash<Tklic_textu<QString>, Totisk_faktury>;
    Tzalohy_faktur& zalohy_faktur(Tsmer smer) { return m_zaloha_faktur[smer == Tsmer::odchozi ? 0 : 1]; }
    const Tzalohy_faktur& zalohy_faktur(Tsmer smer) const { return m_zaloha_faktur[smer == Tsmer::odchozi ? 0 : 1]; }

    // Keyed, because companies hold tens of thousands of invoices; invoices by number, one table a direction.
    QHash<QString, std::shared_ptr<Tfirma>> m_zaloha_firem;
    QHash<QString, std::shared_ptr<Tpartner>> m_zaloha_partneru;
    std::array<Tzalohy_faktur, 2> m_zaloha_faktur;
};

} // namespace kal
