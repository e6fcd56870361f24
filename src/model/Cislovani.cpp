/*
 * Builds and reads document numbers from per-type format strings. rozebrat splits a format into
 * literal, date and sequence parts. Vzor fills the date parts for one date into the fixed text
 * before and after the sequence, and it reads the sequence back out of a stored number. Nove_cislo
 * proposes one more than the largest sequence that Vzor can read from stored documents carrying
 * the very same format text. Vzit_poradove_cislo reads a sequence without any date, and the VS and
 * preview helpers turn numbers into the variable symbol and the settings page's text.
 */
#include "Cislovani.h"

#include "Kontext.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kal {

namespace {

// A date token as written in a format, with the number of digits its value takes; its position in
// datove_tokeny is the index hodnota_tokenu switches on.
struct Datovy_token {
    QString text;
    int sirka;
};

const std::array<Datovy_token, 4>& datove_tokeny() {
    static const std::array<Datovy_token, 4> t{
        Datovy_token{QStringLiteral("{RR}"), 4}, Datovy_token{QStringLiteral("{R}"), 2},
        Datovy_token{QStringLiteral("{M}"), 2}, Datovy_token{QStringLiteral("{D}"), 2}};
    return t;
}

// Cases 0 to 3 follow the order of datove_tokeny, and each value is zero-padded to its token's
// width, so for {R} a year ending in 7 gives "07".
QString hodnota_tokenu(std::size_t i, QDate d) {
    switch (i) {
    case 0:
        return QString::number(d.year()).rightJustified(4, u'0');
    case 1:
        return QString::number(d.year() % 100).rightJustified(2, u'0');
    case 2:
        return QString::number(d.month()).rightJustified(2, u'0');
    default:
        return QString::number(d.day()).rightJustified(2, u'0');
    }
}

// Parts of a format: literal text, date tokens and the one sequence token, in order.
struct Cast {
    enum class Druh { text, datum, poradi } druh;
    QString text;          // literal text
    std::size_t token = 0; // date token index
    qsizetype sirka = 0;   // width of a date token, letters P of the sequence
};

struct Rozbor {
    std::vector<Cast> casti;
    std::ptrdiff_t poradi = -1; // index of the sequence part, -1 without one
};

// Read left to right: date tokens, the first "{" + letters P + "}" as the sequence; any other brace is left out
// of numbers, everything else (letters P included) is literal text.
Rozbor rozebrat(const QString& F) {
    const auto& tokeny = datove_tokeny();
    Rozbor r;
    QString text;
    // Flushes the collected literal characters as one text part before a token part is added, so
    // adjacent literals form a single part and no empty part is ever stored.
    const auto ulozit_text = [&] {
        if (!text.isEmpty())
            r.casti.push_back({Cast::Druh::text, std::exchange(text, QString()), 0, 0});
    };
    for (qsizetype i = 0; i < F.size();) {
        const QStringView zbytek = QStringView(F).mid(i);
        bool token = false;
        // The loop stops at the first token that matches, and date tokens are tried at each
        // position before the sequence and brace rules.
        for (std::size_t t = 0; t < tokeny.size() && !token; ++t) {
            if (zbytek.startsWith(tokeny[t].text)) {
                ulozit_text();
                r.casti.push_back({Cast::Druh::datum, {}, t, tokeny[t].sirka});
                i += tokeny[t].text.size();
                token = true;
            }
        }
        if (token)
            continue;
        // Only the first well-formed sequence token is taken; a later "{PP}" fails r.poradi < 0,
        // its braces are dropped below and its letters P become literal text.
        if (F.at(i) == u'{' && r.poradi < 0) {
            qsizetype j = i + 1;
            while (j < F.size() && F.at(j) == u'P')
                ++j;
            // At least one P and a closing brace are required; for "{}" or "{PPX" the brace is
            // dropped and the following characters are read as literal text one by one.
            if (j > i + 1 && j < F.size() && F.at(j) == u'}') {
                ulozit_text();
                // The part's index in casti is what Vzor uses to split the parts into the text
                // before and the text after the sequence.
                r.poradi = static_cast<std::ptrdiff_t>(r.casti.size());
                r.casti.push_back({Cast::Druh::poradi, {}, 0, j - i - 1});
                i = j + 1;
                continue;
            }
        }
        // Stray braces vanish from numbers: "A{B}" yields the literal text "AB".
        if (F.at(i) != u'{' && F.at(i) != u'}')
            text += F.at(i);
        ++i;
    }
    ulozit_text();
    return r;
}

bool ma_datum(const Rozbor& r, std::size_t od, std::size_t do_) {
    for (std::size_t i = od; i < do_; ++i)
        if (r.casti[i].druh == Cast::Druh::datum)
            return true;
    return false;
}

// Joins the parts in [od, do_) with date tokens filled from D; the sequence part's text is empty,
// so it adds nothing.
QString vyplnit(const Rozbor& r, std::size_t od, std::size_t do_, QDate D) {
    QString s;
    for (std::size_t i = od; i < do_; ++i) {
        const Cast& c = r.casti[i];
        s += c.druh == Cast::Druh::datum ? hodnota_tokenu(c.token, D) : c.text;
    }
    return s;
}

// Empty text does not count as digits, so an empty sequence position never parses.
bool jen_cislice(QStringView s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A number of the format for date D: the text before and after the sequence and the sequence's width.
struct Vzor {
    QString pred;
    QString po;
    qsizetype sirka = 0;
    bool datum_po = false; // a date token after the sequence

    // Requires r.poradi >= 0; each caller checks for a sequence part before building a Vzor.
    Vzor(const Rozbor& r, QDate D) {
        const auto p = static_cast<std::size_t>(r.poradi);
        pred = vyplnit(r, 0, p, D);
        po = vyplnit(r, p + 1, r.casti.size(), D);
        sirka = r.casti[p].sirka;
        datum_po = ma_datum(r, p + 1, r.casti.size());
    }

    // The sequence of a number of this format and period: at least `sirka` digits between the two texts (a
    // sequence that outgrew its width is read in full). A number written before text after the sequence was
    // kept (it ends with the sequence) still counts, unless that text holds a date.
    std::optional<qulonglong> poradi(const QString& cislo) const {
        QStringView c(cislo);
        if (!c.startsWith(pred))
            return std::nullopt;
        QStringView stred;
        // The exact split needs room for both texts plus sirka digits and must end with po. For
        // format "FA{PPP}/X" pred is "FA", po is "/X" and sirka is 3; "FA007/X" gives "007" and
        // "FA1234/X" gives "1234".
        if (c.size() >= pred.size() + po.size() + sirka && c.endsWith(po))
            stred = c.mid(pred.size(), c.size() - pred.size() - po.size());
        // For a number written before the trailing text was kept, "FA007" is too short for the
        // split, so everything after pred, "007", is read; this is skipped when a date follows the
        // sequence, since that date must match.
        if (!jen_cislice(stred) && !po.isEmpty() && !datum_po)
            stred = c.mid(pred.size());
        if (stred.size() < sirka || !jen_cislice(stred))
            return std::nullopt;
        bool ok = false;
        // A digit run beyond the range of qulonglong fails toULongLong and counts as no sequence.
        const qulonglong n = stred.toULongLong(&ok);
        return ok ? std::optional<qulonglong>(n) : std::nullopt;
    }
};

} // namespace

// A value outside the listed types gives an empty format, which Nove_cislo turns into an empty
// number.
QString Vzit_format_cisla(const Tzaloha_nastaveni& n, Ttyp_dokladu typ) {
    switch (typ) {
    case Ttyp_dokladu::bezna:
        return n.format_cisla_bezne_faktury;
    case Ttyp_dokladu::proforma:
        return n.format_cisla_proforma_faktury;
    case Ttyp_dokladu::zalohova:
        return n.format_cisla_zalohove_faktury;
    case Ttyp_dokladu::storno:
        return n.format_cisla_storno_faktury;
    case Ttyp_dokladu::opravny_doklad:
        return n.format_cisla_opravne_faktury;
    case Ttyp_dokladu::prijmovy_pokladni:
        return n.format_cisla_prijmoveho_pokladniho_dokladu;
    case Ttyp_dokladu::vydajovy_pokladni:
        return n.format_cisla_vydajoveho_pokladniho_dokladu;
    }
    return {};
}

// Every default shares the {R}{M}{D} date part, and a leading digit or letters marks the type;
// only standard invoices and cash receipts get four sequence digits.
QString Vychozi_format_cisla(Ttyp_dokladu typ) {
    switch (typ) {
    case Ttyp_dokladu::bezna:
        return QStringLiteral("{R}{M}{D}{PPPP}");
    case Ttyp_dokladu::proforma:
        return QStringLiteral("1{R}{M}{D}{PPP}");
    case Ttyp_dokladu::zalohova:
        return QStringLiteral("2{R}{M}{D}{PPP}");
    case Ttyp_dokladu::opravny_doklad:
        return QStringLiteral("3{R}{M}{D}{PPP}");
    case Ttyp_dokladu::storno:
        return QStringLiteral("4{R}{M}{D}{PPP}");
    case Ttyp_dokladu::prijmovy_pokladni:
        return QStringLiteral("PP{R}{M}{D}{PPPP}");
    case Ttyp_dokladu::vydajovy_pokladni:
        return QStringLiteral("VP{R}{M}{D}{PPPP}");
    }
    return {};
}

QString Nove_cislo(const QString& F, Ttyp_dokladu typ, Tsmer smer, QDate D, const Tfaktury& faktury,
                   const Tpokladni_doklady& pokladni_doklady, const Tfaktura* krome) {
    if (F.isEmpty())
        return {};
    const Rozbor r = rozebrat(F);
    // Without a sequence token the proposal is the format with its dates filled in, and stored
    // documents are not consulted.
    if (r.poradi < 0)
        return vyplnit(r, 0, r.casti.size(), D);
    const Vzor vzor(r, D);
    // Starting at 1 makes the first number of a period end in 1 padded to sirka, for example
    // "FA001/X".
    qulonglong s = 1;
    const auto zapocitat = [&](const QString& format_cisla, const QString& cislo) {
        // Only documents whose stored format text equals F count. Numbers from another period fail
        // vzor.poradi because their filled date texts differ from pred or po, so the sequence
        // restarts whenever the date text changes.
        if (format_cisla != F)
            return;
        const auto n = vzor.poradi(cislo);
        // Keeps one more than the largest sequence: stored sequences 7 and 12 give s = 13,
        // proposed as "FA013/X".
        if (n && *n + 1 > s)
            s = *n + 1;
    };
    // Cash receipts are filtered only by the direction their type implies and ignore smer and
    // krome; invoices must match the type and direction and must not be krome. Null entries are
    // skipped in both lists.
    if (typ == Ttyp_dokladu::prijmovy_pokladni || typ == Ttyp_dokladu::vydajovy_pokladni) {
        const auto smer_dokladu =
            typ == Ttyp_dokladu::prijmovy_pokladni ? Tpokladni_doklad_smer::prijmovy : Tpokladni_doklad_smer::vydajovy;
        for (const auto& d : pokladni_doklady)
            if (d && d->smer == smer_dokladu)
                zapocitat(d->format_cisla, d->cislo);
    } else {
        for (const auto& f : faktury)
            if (f && f.get() != krome && f->typ == typ && f->smer == smer)
                zapocitat(f->format_cisla, f->cislo);
    }
    // A sequence wider than sirka is written in full, because rightJustified does not truncate
    // unless asked to.
    return vzor.pred + QString::number(s).rightJustified(vzor.sirka, u'0') + vzor.po;
}

QString Nove_cislo(const Tkontext& k, Ttyp_dokladu typ, Tsmer smer, QDate datum, const Tfaktura* krome) {
    return Nove_cislo(Vzit_format_cisla(k.nastaveni, typ), typ, smer, datum, k.faktury, k.pokladni_doklady, krome);
}

bool Datum_cisla_sedi(const QString& cislo, const QString& format, QDate datum) {
    // A format without date tokens always fits. Without a sequence, the number must equal the
    // filled format exactly; otherwise the date texts around the sequence must match and a
    // sequence must be readable.
    const Rozbor r = rozebrat(format);
    if (!ma_datum(r, 0, r.casti.size()))
        return true;
    if (r.poradi < 0)
        return cislo == vyplnit(r, 0, r.casti.size(), datum);
    return Vzor(r, datum).poradi(cislo).has_value();
}

QString Vzit_poradove_cislo(const QString& cislo, const QString& format_cisla) {
    const Rozbor r = rozebrat(format_cisla);
    if (r.poradi < 0)
        return QStringLiteral("0");
    // The texts around the sequence, any digits standing for the date tokens.
    const auto p = static_cast<std::size_t>(r.poradi);
    const QStringView c(cislo);
    qsizetype od = 0;
    // Walks the parts before the sequence; text parts must match at od, and date parts are skipped
    // by their width without checking their digits, so no date is needed.
    for (std::size_t i = 0; i < p; ++i) {
        const Cast& cast = r.casti[i];
        if (cast.druh == Cast::Druh::text && !c.mid(od).startsWith(cast.text))
            return QStringLiteral("0");
        od += cast.druh == Cast::Druh::text ? cast.text.size() : cast.sirka;
    }
    // A number shorter than the parts before the sequence has no sequence.
    if (od > c.size())
        return QStringLiteral("0");
    qsizetype do_ = c.size();
    // Walks the parts after the sequence backwards, with i running from size−1 down to p+1, and
    // trims do_ the same way; a text mismatch marks the split as failed with do_ = -1.
    for (std::size_t i = r.casti.size(); i-- > p + 1;) {
        const Cast& cast = r.casti[i];
        if (cast.druh == Cast::Druh::text && !c.left(do_).endsWith(cast.text)) {
            do_ = -1;
            break;
        }
        do_ -= cast.druh == Cast::Druh::text ? cast.text.size() : cast.sirka;
    }
    // With format "FA{PPP}/X", "FA007/X" gives od 2 and do_ 5 and returns "007" with its zeros
    // kept.
    if (do_ >= od && jen_cislice(c.mid(od, do_ - od)))
        return cislo.mid(od, do_ - od);
    // A number that ends with its sequence.
    qsizetype konec = od;
    // If the split fails, reads the run of digits starting at od, so "FA007" gives "007"; if there
    // is no digit there, the result is "0".
    while (konec < c.size() && c.at(konec) >= u'0' && c.at(konec) <= u'9')
        ++konec;
    return konec > od ? cislo.mid(od, konec - od) : QStringLiteral("0");
}

QString Vzit_poradove_cislo(const Tfaktura& f) {
    return Vzit_poradove_cislo(f.cislo, f.format_cisla);
}

// Walks back from the last character and prepends digits until ten are taken: "AB-12-345" gives
// "12345" and "123456789012" gives "3456789012".
QString VS_z_cisla(const QString& cislo) {
    QString vs;
    for (qsizetype i = cislo.size() - 1; i >= 0 && vs.size() < 10; --i)
        if (cislo.at(i) >= u'0' && cislo.at(i) <= u'9')
            vs.prepend(cislo.at(i));
    return vs;
}

QString VS_dokladu(const QString& cislo, const QString& forma_uhrady) {
    // A document paid in cash gets no variable symbol; any other payment word gets one from the
    // number.
    if (forma_uhrady_ze_slova(forma_uhrady) == kFormaUhradyHotovost)
        return {};
    return VS_z_cisla(cislo);
}

QString Delka_ve_znacich(qsizetype delka) {
    QString koncovka;
    // Czech plural endings: 1 takes none ("znak"), 2 to 4 take "y", and 0 or 5 and more take "ů".
    if (delka >= 2 && delka <= 4)
        koncovka = QStringLiteral("y");
    else if (delka >= 5 || delka == 0)
        koncovka = QStringLiteral("ů");
    return QStringLiteral(" (") + QString::number(delka) + QStringLiteral(" znak") + koncovka + u')';
}

QString Ukazka_cisla(const QString& cislo, bool s_VS) {
    if (cislo.isEmpty())
        return {};
    QString t = cislo + Delka_ve_znacich(cislo.size());
    if (s_VS) {
        const QString vs = VS_z_cisla(cislo);
        t += QStringLiteral(", VS: ") + vs + Delka_ve_znacich(vs.size());
    }
    return t;
}

QString Ukazka_cisla(const Tkontext& k, Ttyp_dokladu typ, QDate dnes) {
    // The preview always uses the outgoing direction, and it shows a VS only for the invoice
    // types.
    const bool pokladni = typ == Ttyp_dokladu::prijmovy_pokladni || typ == Ttyp_dokladu::vydajovy_pokladni;
    return Ukazka_cisla(Nove_cislo(k, typ, Tsmer::odchozi, dnes), !pokladni);
}

} // namespace kal
