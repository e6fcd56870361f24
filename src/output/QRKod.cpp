/*
 * Builds the text of a QR payment and draws any text as a black-and-white QR image. The payment
 * text is assembled from sanitised fields in a fixed order. The image is encoded with libqrencode
 * and copied module by module into a one-bit QImage.
 */
#include "QRKod.h"

#include <qrencode.h>

#include <memory>

namespace kal {

namespace {
// Width of the blank border, in modules, on each side.
constexpr int kTicheOkraji = 4;

QString bez_hvezdicek(QString s) {
    s.remove(u'*');
    return s;
}

QString castka_QR(Money castka) {
    QString text = castka.naText(0, u'.');
    return text;
}
} // namespace

QString Text_QR_platby(const QString& IBAN, Money castka, const QString& kod_meny, const QString& VS,
                       const QString& KS) {
    QString text = QStringLiteral("SPD*1.0*ACC:") + bez_hvezdicek(IBAN) + QStringLiteral("*AM:") + castka_QR(castka) +
                   QStringLiteral("*CC:") + bez_hvezdicek(kod_meny) + QStringLiteral("*X-VS:") + bez_hvezdicek(VS);
    if (!KS.isEmpty())
        text += QStringLiteral("*X-KS:") + bez_hvezdicek(KS);
    return text;
}

QImage QR_obrazek(const QString& text) {
    const QByteArray data = text.toUtf8();
    // Version 0 lets libqrencode pick the smallest symbol that fits. The unique_ptr releases the
    // QRcode on every return path.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> kod(
        QRcode_encodeData(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0,
                          QR_ECLEVEL_L),
        &QRcode_free);
    if (!kod)
        return {};
    // Example: a 21-module symbol gives a 29-pixel square (21 + 2 × 4).
    const int n = kod->width;
    const int strana = n + 2 * kTicheOkraji;
    QImage obrazek(strana, strana, QImage::Format_Mono);
    obrazek.setColorCount(2);
    obrazek.setColor(0, qRgb(255, 255, 255));
    obrazek.setColor(1, qRgb(0, 0, 0));
    // Palette index 0 is white, so filling with 0 clears the image, quiet zone included.
    obrazek.fill(0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (kod->data[y * n + x] & 1)
                obrazek.setPixel(x + kTicheOkraji, y + kTicheOkraji, 1);
    return obrazek;
}

} // namespace kal
