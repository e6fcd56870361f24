#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace kal {

// An A4 page canvas in points whose origin lies 30 points in from the left and the top edge of the page.
// Text positions are the top-left corner of the text, as the layout gives them.
class Tplatno final {
public:
    static constexpr qreal kOkraj = 30;
    static constexpr qreal kSirka = 535; // right edge of the layout
    // Between a label and the value column beside it; a single space made the longest label read as if it ran
    // on into its value.
    static constexpr qreal kMezeraZaPopiskem = 8;
    static const QColor cerna;
    static const QColor seda;
    static const QColor stribrna;

    // Starts the first page; the two fonts are face names as the company settings keep them.
    Tplatno(QPdfWriter& pdf, const QString& pismo_standardni, const QString& pismo_tucne);
    ~Tplatno();
    Tplatno(const Tplatno&) = delete;
    Tplatno& operator=(const Tplatno&) = delete;

    void nova_stranka();
    bool ukoncit(); // finishes the document; false when the writer failed

    // While measuring nothing is drawn; the lowest point that would have been drawn is kept instead, so a block
    // is measured by the very code that draws it.
    void zacit_mereni();
    qreal ukoncit_mereni(); // the lowest layout y reached since zacit_mereni()

    void pismo(bool tucne, qreal velikost);
    void barva(const QColor& c) { m_barva = c; }
    const QColor& barva() const { return m_barva; }

    qreal sirka(const QString& text) const;
    // Where the values beside a label start, measured from the label's left end.
    qreal sirka_popisku(const QString& popisek) const { return sirka(popisek) + kMezeraZaPopiskem; }
    // The text cut with an ellipsis so that it fits the width.
    QString zkratit(const QString& text, qreal w) const { return m_metriky->elidedText(text, Qt::ElideRight, w); }
    qreal vyska_radku() const { return m_metriky->height(); }
    void text(qreal x, qreal y, const QString& text);
    void text_vpravo(qreal x, qreal y, const QString& text);
    // Word-wrapped into a box of width w, lines broken also at the text's own line breaks; a single word wider
    // than the box is cut with an ellipsis. Returns the height taken.
    qreal zalomeny_text(qreal x, qreal y, qreal w, const QString& text);
    // The same, but lines that would reach below dolni_mez are left out and the last line kept ends with an
    // ellipsis, so an over-long text is visibly cut instead of running off the page.
    qreal zalomeny_text(qreal x, qreal y, qreal w, const QString& text, qreal dolni_mez);
    // At most max_radku lines (at least one), cut visibly like the above; *radku gets the uncut line count.
    qreal zalomeny_text_radku(qreal x, qreal y, qreal w, const QString& text, qsizetype max_radku,
                              qsizetype* radku = nullptr);
    // Lines of a wrapped text, the last one ending with an ellipsis when lines were left out.
    QStringList zkratit_radky(QStringList radky, qsizetype max_radku, qreal w) const;
    qreal vyska_zalomeni(qreal w, const QString& text) const;
    QStringList radky_zalomeni(qreal w, const QString& text) const;
    // Lines drawn inside the box x..x+w, y..y+h only at the text's own breaks; a line too wide is cut with an
    // ellipsis, lines below the box are left out.
    void text_v_ramecku(qreal x, qreal y, qreal w, qreal h, const QString& text);
    void cara(qreal x1, qreal x2, qreal y);
    // Pixel-exact drawing: the image is embedded losslessly and never smoothed.
    void obrazek(const QImage& obrazek, const QRectF& cil);

private:
    void radky(qreal x, qreal y, const QStringList& radky);
    void spodek(qreal y) { m_spodek = std::max(m_spodek, y); }

    QPdfWriter& m_pdf;
    QPainter m_painter;
    QFont m_standardni;
    QFont m_tucne;
    QFont m_pismo;
    std::optional<QFontMetricsF> m_metriky;
    QColor m_barva;
    bool m_mereni = false;
    qreal m_spodek = 0;
};

} // namespace kal
