#include "Platno.h"

#include "Pisma.h"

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
    m_pdf.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    m_pdf.setResolution(72);
    m_painter.begin(&m_pdf);
    m_painter.setRenderHint(QPainter::LosslessImageRendering);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.translate(kOkraj, kOkraj);
    pismo(false, 9);
}

Tplatno::~Tplatno() {
    if (m_painter.isActive())
        m_painter.end();
}

void Tplatno::nova_stranka() {
    m_pdf.newPage();
}

bool Tplatno::ukoncit() {
    return m_painter.end();
}

void Tplatno::pismo(bool tucne, qreal velikost) {
    m_pismo = tucne ? m_tucne : m_standardni;
    m_pismo.setPointSizeF(velikost);
    m_painter.setFont(m_pismo);
    m_metriky.emplace(m_pismo, &m_pdf);
}

qreal Tplatno::sirka(const QString& text) const {
    return m_metriky->horizontalAdvance(text);
}

void Tplatno::text(qreal x, qreal y, const QString& text) {
    if (text.isEmpty())
        return;
    m_painter.setPen(m_barva);
    m_painter.drawText(QPointF(x, y + m_metriky->ascent()), text);
}

void Tplatno::text_vpravo(qreal x, qreal y, const QString& t) {
    text(x - sirka(t), y, t);
}

QStringList Tplatno::radky_zalomeni(qreal w, const QString& text) const {
    QStringList vysledek;
    if (text.isEmpty())
        return vysledek;
    QString normalni = text;
    normalni.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalni.replace(u'\r', u'\n');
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
    QStringList r = radky_zalomeni(w, text);
    const auto vejde_se = static_cast<qsizetype>(std::max(1.0, std::floor((dolni_mez - y) / vyska_radku())));
    if (r.size() > vejde_se) {
        r = r.mid(0, vejde_se);
        QString posledni = r.back() + QStringLiteral(" …");
        while (sirka(posledni) > w && posledni.size() > 2)
            posledni.remove(posledni.size() - 3, 1);
        r.back() = posledni;
    }
    radky(x, y, r);
    return r.size() * vyska_radku();
}

void Tplatno::text_v_ramecku(qreal x, qreal y, qreal w, qreal h, const QString& text) {
    QString normalni = text;
    normalni.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalni.replace(u'\r', u'\n');
    m_painter.save();
    m_painter.setClipRect(QRectF(x, y, w, h));
    radky(x, y, normalni.split(u'\n'));
    m_painter.restore();
}

void Tplatno::cara(qreal x1, qreal x2, qreal y) {
    QPen pero(stribrna);
    pero.setWidthF(1);
    pero.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pero);
    m_painter.drawLine(QPointF(x1, y), QPointF(x2, y));
}

void Tplatno::obrazek(const QImage& obrazek, const QRectF& cil) {
    m_painter.drawImage(cil, obrazek);
}

} // namespace kal
