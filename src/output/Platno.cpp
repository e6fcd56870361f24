/*
 * Implements the page canvas. The constructor sets an A4 layout in points at 72 dpi, starts the
 * painter and moves the origin in by the margin. Every font change rebuilds the font metrics
 * against the writer, and all measuring and wrapping use them. In measuring mode the drawing calls
 * text, cara and obrazek only raise the lowest y reached. Wrapping fills lines greedily word by
 * word; the cutting helpers keep a maximum number of lines and end the last kept line with an
 * ellipsis.
 */
#include "Platno.h"

#include "Pisma.h"

#include "model/KonceRadku.h"

#include <QPageLayout>
#include <QPageSize>

#include <algorithm>
#include <cmath>

namespace kal {

const QColor Tplatno::cerna(0, 0, 0);
const QColor Tplatno::seda(128, 128, 128);
const QColor Tplatno::stribrna(192, 192, 192);

Tplatno::Tplatno(QPdfWriter& pdf, const QString& pismo_standardni, const QString& pismo_tucne)
    : m_pdf(pdf),
      m_standardni(Pismo_dokumentu(pismo_standardni.isEmpty() ? QStringLiteral("Open Sans") : pismo_standardni, 9)),
      m_tucne(Pismo_dokumentu(pismo_tucne.isEmpty() ? QStringLiteral("Open Sans Semibold") : pismo_tucne, 9)),
      m_barva(cerna) {
    // Layout and resolution are set before the painter begins, so the first page already uses
    // them; at 72 dpi one device unit is one point.
    m_pdf.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    m_pdf.setResolution(72);
    m_painter.begin(&m_pdf);
    m_painter.setRenderHint(QPainter::LosslessImageRendering);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.translate(kOkraj, kOkraj);
    // Sets m_metriky before any measuring, since every measuring method dereferences it.
    pismo(false, 9);
}

Tplatno::~Tplatno() {
    // Ends the painter when ukoncit was not called.
    if (m_painter.isActive())
        m_painter.end();
}

void Tplatno::nova_stranka() {
    m_pdf.newPage();
}

bool Tplatno::ukoncit() {
    return m_painter.end();
}

void Tplatno::zacit_mereni() {
    m_mereni = true;
    m_spodek = 0;
}

qreal Tplatno::ukoncit_mereni() {
    m_mereni = false;
    return m_spodek;
}

void Tplatno::pismo(bool tucne, qreal velikost) {
    m_pismo = tucne ? m_tucne : m_standardni;
    m_pismo.setPointSizeF(velikost);
    m_painter.setFont(m_pismo);
    // Metrics are built against the writer, so the widths match the device that is drawn on.
    m_metriky.emplace(m_pismo, &m_pdf);
}

qreal Tplatno::sirka(const QString& text) const {
    return m_metriky->horizontalAdvance(text);
}

void Tplatno::text(qreal x, qreal y, const QString& text) {
    if (text.isEmpty())
        return;
    // An empty text returns early, so it does not count toward the measured bottom.
    if (m_mereni) {
        spodek(y + m_metriky->height());
        return;
    }
    m_painter.setPen(m_barva);
    // Layout y is the top of the text, while drawText takes the baseline, so the ascent is added.
    m_painter.drawText(QPointF(x, y + m_metriky->ascent()), text);
}

void Tplatno::text_vpravo(qreal x, qreal y, const QString& t) {
    text(x - sirka(t), y, t);
}

QStringList Tplatno::radky_zalomeni(qreal w, const QString& text) const {
    QStringList vysledek;
    if (text.isEmpty())
        return vysledek;
    QString normalni = s_lf(text);
    // A break at the very end closes the last line; it does not open another.
    while (normalni.endsWith(u'\n'))
        normalni.chop(1);
    const qreal mezera = sirka(QStringLiteral(" "));
    for (const QString& odstavec : normalni.split(u'\n')) {
        QString radek;
        qreal sirka_radku = 0;
        for (const QString& slovo : odstavec.split(u' ', Qt::SkipEmptyParts)) {
            const qreal s = sirka(slovo);
            if (!radek.isEmpty() && sirka_radku + mezera + s <= w) {
                radek += u' ' + slovo;
                sirka_radku += mezera + s;
                continue;
            }
            if (!radek.isEmpty())
                vysledek.append(radek);
            // A word wider than the box goes alone on its line, elided to the width.
            if (s > w) {
                radek = m_metriky->elidedText(slovo, Qt::ElideRight, w);
                sirka_radku = sirka(radek);
            } else {
                radek = slovo;
                sirka_radku = s;
            }
        }
        vysledek.append(radek);
    }
    return vysledek;
}

qreal Tplatno::vyska_zalomeni(qreal w, const QString& text) const {
    return radky_zalomeni(w, text).size() * vyska_radku();
}

void Tplatno::radky(qreal x, qreal y, const QStringList& radky) {
    for (const QString& r : radky) {
        text(x, y, r);
        y += vyska_radku();
    }
}

qreal Tplatno::zalomeny_text(qreal x, qreal y, qreal w, const QString& text) {
    const QStringList r = radky_zalomeni(w, text);
    radky(x, y, r);
    return r.size() * vyska_radku();
}

qreal Tplatno::zalomeny_text(qreal x, qreal y, qreal w, const QString& text, qreal dolni_mez) {
    // Example: y 700, dolni_mez 760 and a line height of 12 give floor(60 / 12) = 5 lines; never
    // fewer than one.
    const auto vejde_se = static_cast<qsizetype>(std::max(1.0, std::floor((dolni_mez - y) / vyska_radku())));
    return zalomeny_text_radku(x, y, w, text, vejde_se);
}

qreal Tplatno::zalomeny_text_radku(qreal x, qreal y, qreal w, const QString& text, qsizetype max_radku,
                                   qsizetype* radku) {
    QStringList r = radky_zalomeni(w, text);
    if (radku)
        *radku = r.size();
    r = zkratit_radky(std::move(r), max_radku, w);
    radky(x, y, r);
    return r.size() * vyska_radku();
}

QStringList Tplatno::zkratit_radky(QStringList r, qsizetype max_radku, qreal w) const {
    max_radku = std::max<qsizetype>(1, max_radku);
    if (r.size() <= max_radku)
        return r;
    r = r.mid(0, max_radku);
    // Characters just before " …" are removed one at a time until the line fits, or until only the
    // ellipsis part remains.
    QString posledni = r.back() + QStringLiteral(" …");
    while (sirka(posledni) > w && posledni.size() > 2)
        posledni.remove(posledni.size() - 3, 1);
    r.back() = posledni;
    return r;
}

void Tplatno::text_v_ramecku(qreal x, qreal y, qreal w, qreal h, const QString& text) {
    const QString normalni = s_lf(text);
    // Only whole lines, each cut visibly at the box edge: clipped text would still be found by search and copy.
    qreal radek_y = y;
    // Lines are not wrapped. Drawing stops at the first line whose bottom would pass the box.
    for (const QString& radek : normalni.split(u'\n')) {
        if (radek_y + vyska_radku() > y + h)
            break;
        this->text(x, radek_y, zkratit(radek, w));
        radek_y += vyska_radku();
    }
}

void Tplatno::cara(qreal x1, qreal x2, qreal y) {
    if (m_mereni) {
        // The 1-point line reaches half a point below y.
        spodek(y + 0.5);
        return;
    }
    QPen pero(stribrna);
    pero.setWidthF(1);
    pero.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pero);
    m_painter.drawLine(QPointF(x1, y), QPointF(x2, y));
}

void Tplatno::obrazek(const QImage& obrazek, const QRectF& cil) {
    if (m_mereni) {
        spodek(cil.bottom());
        return;
    }
    m_painter.drawImage(cil, obrazek);
}

} // namespace kal
