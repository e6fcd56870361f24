#pragma once

#include "Sablony.h"

#include "model/Partner.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kal {

// The editing rules of one reminder list, the company's (settings page) or a partner's (partner page). The
// list's order is the order of its tabs; every edit keeps it ascending by day count and no two reminders of
// the list on the same count. Edits go straight into the list, so the pending-changes pass finds them.
class Teditor_upominek final {
public:
    static constexpr int kMinDni = -3;
    static constexpr int kMaxDni = 30;

    // The company's list. A partner reminder that follows one of its reminders gets that reminder's texts as
    // its own when the company reminder goes away or moves to another day, so nothing the partner sends is lost.
    Teditor_upominek(Tupominky& obecne, Tpartneri& partneri);
    // A partner's list; the company's reminders are offered in "Použít obecný:" and linked automatically.
    Teditor_upominek(Tupominky& seznam, const Tupominky& obecne);

    bool je_partneruv() const { return m_partneri == nullptr; }
    int pocet() const { return static_cast<int>(m_seznam.size()); }
    const Tupominka& upominka(int i) const { return *m_seznam[static_cast<std::size_t>(i)]; }
    QString titulek(int i) const { return Titulek_upominky(upominka(i).pocet_dni); }
    // What the tab shows: a partner reminder that follows a company one shows the company's texts.
    Ttext_emailu text(int i) const;
    int pocet_dni(int i) const { return upominka(i).pocet_dni; }

    // "Přidat upomínku": the smallest count from 0 up that no reminder of the list uses (else the free count
    // nearest below 0), placed in order. Its position, or nullopt when every count from −3 to 30 is taken.
    std::optional<int> Pridat_upominku();
    // "Počet dní:". A count another reminder has moves on past the taken ones: up when it was raised, down
    // when lowered or at the top. The reminder's new position, or nullopt when the change is refused (no free
    // count that way) and the count stays.
    std::optional<int> Zmenit_pocet_dni(int i, int hodnota);
    void Zmenit_predmet(int i, const QString& predmet);
    void Zmenit_telo(int i, const QString& telo);
    // "Odebrat".
    void Odebrat(int i);

    // A partner's list only. The titles the combo "Použít obecný:" offers after its empty entry.
    QStringList nabidka_obecnych() const;
    // The position of the linked company reminder in that offer, -1 when the reminder stands on its own.
    int propojeni(int i) const;
    // Choosing in "Použít obecný:": -1 unlinks (the shown texts stay as the reminder's own); another entry
    // takes that company reminder's texts and days and links to it. The reminder's new position, or nullopt
    // when another reminder of the partner already has that day count.
    std::optional<int> Pouzit_obecnou(int i, int index_obecne);
    // Links the reminder to the first company reminder of equal subject, body and days, or unlinks it.
    void Zkontrolovat_shodny_doklad(int i);

private:
    // Sets the subject or the body of reminder i.
    void Zmenit_text(int i, QString Tupominka::*pole, const QString& text);
    bool obsazeno(int dni, int krome) const;
    // Moves the reminder at i to where its count belongs; returns its new position.
    int zaradit(int i);
    // A partner reminder takes what its tab shows as its own texts and stands on its own.
    void prevzit_texty(Tupominka& u) const;
    // After a company reminder moved or went: partner reminders that followed it keep its texts as their own.
    void odpojit_partnery(const Tupominka* obecna);

    Tupominky& m_seznam;
    const Tupominky* m_obecne = nullptr;
    Tpartneri* m_partneri = nullptr;
};

} // namespace kal
