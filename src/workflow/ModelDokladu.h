#pragma once

#include "SeznamDokladu.h"

#include "model/Kontext.h"

#include <QAbstractTableModel>
#include <QSet>

namespace kal {

// The grid of one document list over the open company's documents of one direction. It shows the rows the list
// engine lets through, in its order: filtering and sorting are the engine's, never the view's. Holding the
// rows' texts rather than item objects keeps twenty thousand documents cheap.
class Tmodel_dokladu final : public QAbstractTableModel {
    Q_OBJECT
public:
    Tmodel_dokladu(const Tkontext& kontext, Tsmer smer, QObject* parent = nullptr);

    Tsmer smer() const { return m_smer; }
    const Tseznam_dokladu& seznam() const { return m_seznam; }

    // Rebuilds every row from the open company's documents (a company was opened).
    void nacist();
    // Ulozit_fakturu_do_tabulky: the row of a saved, paid or created document, replacing the row of `cislo`
    // (its number before a renumbering) or its own number. Documents of the other direction are ignored.
    void ulozit_fakturu(const QString& cislo, const Tfaktura& faktura);
    void odebrat_fakturu(const QString& cislo);
    void filtrovat(const Tfiltr_dokladu& filtr);
    void kliknout_na_sloupec(int sloupec);
    // Exchange rates changed: the totals are counted again.
    void secist();

    // The document shown in a grid row; nullptr when the row is out of range or the document is gone.
    Pfaktura faktura(int radek) const;
    QString cislo(int radek) const;
    int radek(const QString& cislo) const { return m_seznam.viditelna_pozice(cislo); }

    // Marked rows (a right-click toggles them): payments then act on all of them. Marks follow the number.
    void prepnout_oznaceni(int radek);
    bool oznacena(int radek) const;
    // The marked documents in their grid order; the hidden ones stay marked.
    Pfaktury oznacene() const;
    void zrusit_oznaceni();
    void odznacit(const QString& cislo);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A click on the "Zaplaceno" check box asks for the payment change; the row changes once it is stored.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

Q_SIGNALS:
    void zaplacenoPrepnuto(int radek, bool zaplaceno);
    // The rows shown, their order or the totals changed; the page re-selects its document.
    void seznamZmenen();

private:
    template <typename F> void zmenit(F zmena);

    const Tkontext& m_kontext;
    Tsmer m_smer;
    Tseznam_dokladu m_seznam;
    QSet<QString> m_oznacene;
};

// "yyyymmdd" as "dd.mm.yyyy"; anything shorter is shown blank.
QString Zobrazit_den(const QString& yyyymmdd);

} // namespace kal
