/*
 * CR LF is replaced before a lone CR, so each CR LF gives one LF rather than two.
 */
#include "KonceRadku.h"

namespace kal {

QString s_lf(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

} // namespace kal
