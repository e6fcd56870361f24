#pragma once

#include "model/Faktura.h"
#include "model/Kontext.h"
#include "model/Money.h"
#include "model/PokladniDoklad.h"
#include "model/Uzivatel.h"
#include "output/PraceSPDF.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kal {

class Tdoklady_firmy;
class Teditor_faktury;

// The life of stored documents after their first save: payments and the settlement of a paid proforma,
// cancellation, correction and the settlement of advance invoices (both through the editor), cash receipts for
// invoices paid in cash, and deletion. Every operation writes its files before the lists change, and an
// operation that writes several files puts back what it already wrote when one of them fails, so the lists always
// match the disk. The pages and the command-line tool call these; the signals keep the lists' rows in step.
class Tzivotni_cyklus final : public QObject {
    Q_OBJECT
public:
    Tzivotni_cyklus(Tkontext& kontext, Uzivatel& uzivatel, Tdoklady_firmy& doklady, QObject* parent = nullptr);

    // The invoice editor, for the operations that continue in it and to clear it when its document is deleted.
    void nastavit_editor(Teditor_faktury* editor) { m_editor = editor; }

    // Zkopirovat_fakturu: a new document of the given type made from `faktura`, with a new number of today, not
    // yet written nor in the lists.
    Pfaktura Zkopirovat_fakturu(const Tfaktura& faktura, Ttyp_dokladu typ) const;

    // "Stornovat": the cancellation of a standard invoice, written, listed, selected and (outgoing) rendered.
    // nullptr when it could not be written or the invoice cannot be cancelled (the user has been told).
    Pfaktura Stornovat(const Pfaktura& faktura);

    // Zaplaceni_faktury: zaplacena is "yyyymmdd" (with castka paid), "1" (the whole total) or empty (unpaid).
    // Writes the invoice, then runs the proforma rule. The amount stored; nothing when the file could not be
    // written (the invoice keeps its former payment and the user has been told).
    std::optional<Money> Zaplaceni_faktury(const Pfaktura& faktura, const QString& zaplacena, Money castka);
    // Marked rows: each paid on that date (or "1" / empty) with its own total. The number of invoices stored.
    int Zaplatit_vice(const Pfaktury& faktury, const QString& zaplacena);
    // Vyuctovaci_k_proforme: a fully paid proforma gets its settlement invoice, one no longer fully paid loses it.
    void Vyuctovaci_k_proforme(const Pfaktura& proforma);

    // "Vystavit pokladní doklad": the receipt of an invoice paid in cash, written under a number no stored
    // receipt carries, then rendered and opened. nullptr when nothing was written.
    std::shared_ptr<Tpokladni_doklad> Vystavit_pokladni_doklad(const Pfaktura& faktura);
    // "Zobrazit pokladní doklad": renders the receipt again and opens it.
    bool Zobrazit_pokladni_doklad(const Pfaktura& faktura);
    // "Smazat pokladní doklad", after a question.
    bool Smazat_pokladni_doklad(const Pfaktura& faktura);

    // "Smazat": asks, then deletes the document, its cash receipt, and the links other documents hold to it
    // (those are written again). The editor holding it is cleared.
    bool Smazat(const Pfaktura& faktura);
    bool Smazat_bez_otazky(const Pfaktura& faktura);

    // "Opravit" from a list: after the overwrite guard the editor holds a correction of the invoice.
    bool Opravit(const Pfaktura& faktura);
    // Vyuctovat_i_jine: the advance invoices to settle together with `zaloha` (itself first); nothing when the user
    // cancelled.
    std::optional<Pfaktury> Vyuctovat_i_jine(const Pfaktura& zaloha);
    // The other advance invoices of the same partner and direction that nothing settles yet.
    Pfaktury Kandidati_vyuctovani(const Tfaktura& zaloha) const;
    // "Vyúčtovat fakturu" from a list (after the overwrite guard) or from the editor (its stored advance invoice):
    // the editor then holds the settling standard invoice. False when the user cancelled.
    bool Vyuctovat_ze_seznamu(const Pfaktura& zaloha);
    bool Vyuctovat_z_editoru();

    // The selection dialog: the advance invoices checked among the candidates; nothing when it was closed
    // without a choice. Without it every candidate is left out.
    std::function<std::optional<Pfaktury>(const Pfaktury& kandidati)> vybrat_zalohy;
    // The desktop's viewer for receipts; tests replace it.
    Totevirac otevrit = Otevrit_v_prohlizeci;

Q_SIGNALS:
    // A document was written (created or changed); `stare_cislo` is empty for a new one.
    void fakturaZapsana(const QString& stare_cislo, const kal::Pfaktura& faktura);
    void fakturaOdebrana(kal::Tsmer smer, const QString& cislo);
    // The list should select this document.
    void vybratFakturu(const kal::Pfaktura& faktura);
    // The invoice's cash receipt was issued or deleted.
    void pokladniDokladZmenen(const kal::Pfaktura& faktura);

private:
    struct Tzmena_odkazu {
        Pfaktura faktura;
        QString* pole;
        QString nova;
        QString stara;
        TDatum stary_cas;
    };
    // Writes every change, or none: a failed write puts back the ones written before. The failure's text.
    QString zapsat_odkazy(std::vector<Tzmena_odkazu>& zmeny);
    void vratit_odkazy(std::vector<Tzmena_odkazu>& zmeny, std::size_t pocet);
    bool zapsat_novou(const Pfaktura& nova, const QString& nazev_okna);
    void vytvorit_PDF(const Tfaktura& faktura);
    QString volne_cislo_pokladniho_dokladu(Tpokladni_doklad_smer smer, QString cislo) const;

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tdoklady_firmy& m_doklady;
    Teditor_faktury* m_editor = nullptr;
};

} // namespace kal
