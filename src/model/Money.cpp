/*
 * Converts Money to and from the files' plain text exactly: parsing gathers all digits into one
 * unsigned 64-bit value and then scales it to four decimals, refusing rather than rounding;
 * writing splits the magnitude into whole units and ten-thousandths.
 */
#include "Money.h"

#include <limits>
#include <ostream>

namespace kal {

std::optional<Money> Money::zTextu(QStringView text, QChar desetinna) {
    text = text.trimmed();
    bool zaporne = false;
    // A single leading sign is allowed; "+" is accepted and ignored.
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        zaporne = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    constexpr std::uint64_t kMez = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    std::uint64_t hodnota = 0;
    int desetinnych = -1; // -1: before the separator
    bool cislice = false;
    for (QChar c : text) {
        // Only the first separator counts; a second one fails as a non-digit.
        if (c == desetinna && desetinnych < 0) {
            desetinnych = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // A fifth decimal gives nullopt instead of being rounded.
        if (desetinnych >= 4)
            return std::nullopt;
        if (desetinnych >= 0)
            ++desetinnych;
        cislice = true;
        const auto cislo = static_cast<std::uint64_t>(c.unicode() - u'0');
        // Checked before multiplying, so the value never exceeds the largest int64 and the
        // negation below cannot overflow.
        if (hodnota > (kMez - cislo) / 10)
            return std::nullopt;
        hodnota = hodnota * 10 + cislo;
    }
    // A separator or sign with no digit, such as "-,", is refused.
    if (!cislice)
        return std::nullopt;
    // Pads to four decimals: "12,5" gathers 125 with one decimal and is multiplied by 1000 to
    // 125000.
    for (int i = desetinnych < 0 ? 0 : desetinnych; i < 4; ++i) {
        if (hodnota > kMez / 10)
            return std::nullopt;
        hodnota *= 10;
    }
    const auto raw = static_cast<std::int64_t>(hodnota);
    return fromRaw(zaporne ? -raw : raw);
}

QString Money::naText(int min_des, QChar desetinna) const {
    const bool zaporne = m_raw < 0;
    // Magnitude as unsigned, so the most negative value does not overflow.
    const std::uint64_t abs = zaporne ? 0 - static_cast<std::uint64_t>(m_raw) : static_cast<std::uint64_t>(m_raw);
    QString text = QString::number(abs / Scale);
    QString zlomek = QString::number(abs % Scale).rightJustified(4, u'0');
    int des = 4;
    // Trailing zeros are dropped down to min_des: raw 12500 gives "1" and "2500", written "1,25";
    // with min_des 0, raw 10000 is just "1".
    while (des > min_des && zlomek.at(des - 1) == u'0')
        --des;
    if (des > 0)
        text += desetinna + zlomek.left(des);
    return zaporne ? u'-' + text : text;
}

void PrintTo(const Money& m, std::ostream* os) {
    *os << m.naText(0).toStdString();
}

} // namespace kal
