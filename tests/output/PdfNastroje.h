#pragma once

#include "model/Kontext.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kal::test {

// One word of pdftotext -bbox, in page points.
struct Slovo {
    int strana = 0; // from 1
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
};

// A phrase found on a page: its box from the first word to the last.
struct Nalez {
    int strana = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// An image placed on a page, in page points (as poppler's pdftohtml reports it, to a whole point).
struct Obrazek_na_strance {
    int strana = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A rendered PDF examined with poppler's tools.
class Pdf final {
public:
    explicit Pdf(const QString& cesta);
    const QString& cesta() const { return m_cesta; }
    int stran() const { return m_stran; }
    const QList<Slovo>& slova() const { return m_slova; }
    QString text() const; // pdftotext -layout of the whole file
    QString text_strany(int strana) const;
    // All occurrences of a phrase (words separated by single spaces).
    QList<Nalez> najit(const QString& fraze) const;
    std::optional<Nalez> prvni(const QString& fraze) const;
    bool obsahuje(const QString& fraze) const { return !najit(fraze).isEmpty(); }
    QString pdffonts() const;
    bool qpdf_check() const;
    QImage rastr(int strana, int dpi) const;
    QString zbarimg(int strana) const; // the decoded QR text, empty when none
    QList<Obrazek_na_strance> obrazky() const;

private:
    QString m_cesta;
    int m_stran = 0;
    QList<Slovo> m_slova;
};

QString spustit(const QString& program, const QStringList& argumenty, int* kod = nullptr);

// A company with Czech and English document languages, Czech banks, CZK and EUR, fonts from the program folder.
struct Firma_pro_test {
    Tkontext kontext;
    std::shared_ptr<Tmena> CZK;
    std::shared_ptr<Tmena> EUR;
};
void pripravit_firmu(Firma_pro_test& t, const QString& slozka_dat);

// An invoice of a payer (or not) from a Czech supplier to a Czech customer, paid by transfer to 19-2000145399/0800.
Pfaktura nova_faktura(const Firma_pro_test& t, Ttyp_dokladu typ, bool platce, const QString& cislo);
void pridat_polozku(Tfaktura& f, const QString& popis, double pocet, const QString& cena,
                    const QString& DPH = QStringLiteral("21"), Ttyp_ceny typ = Ttyp_ceny::bez_dane);

} // namespace kal::test
