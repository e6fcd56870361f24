#include "Cislovani.h"

#include "Kontext.h"

#include <algorithm>
#include <array>

namespace kal {

namespace {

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

// Each date token replaced by spaces of its width, so positions match those in a generated number.
QString bez_datovych_tokenu(QString format, int vynechat = -1) {
    const auto& t = datove_tokeny();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (static_cast<int>(i) != vynechat)
            format.replace(t[i].text, QString(t[i].sirka, u' '));
    return format;
}

// Reads the sequence at position c: at least w digits (fewer, or a non-digit among them, gives nullopt),
// continuing over any further digits of a sequence that outgrew its width.
std::optional<qulonglong> precist_poradi(const QString& cislo, qsizetype c, qsizetype w) {
    if (c < 0 || w <= 0 || c + w > cislo.size())
        return std::nullopt;
    qsizetype konec = c;
    while (konec < cislo.size() && cislo.at(konec) >= u'0' && cislo.at(konec) <= u'9')
        ++konec;
    if (konec - c < w)
        return std::nullopt;
    bool ok = false;
    const qulonglong n = QStringView(cislo).mid(c, konec - c).toULongLong(&ok);
    return ok ? std::optional<qulonglong>(n) : std::nullopt;
}

struct Obdobi {
    qsizetype pozice;
    QString hodnota;
};

} // namespace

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
                   const Tpokladni_doklady& pokladni_doklady) {
    if (F.isEmpty())
        return {};
    const auto& tokeny = datove_tokeny();
    QString N = F;
    for (std::size_t i = 0; i < tokeny.size(); ++i)
        N.replace(tokeny[i].text, hodnota_tokenu(i, D));
    const qsizetype c = N.indexOf(QStringLiteral("{P"));
    if (c < 0)
        return N;
    N.remove(u'{');
    N.remove(u'}');
    qsizetype w = 0;
    while (c + w < N.size() && N.at(c + w) == u'P')
        ++w;

    // The period: where each date token of F stands in a number and what it must read for D.
    std::vector<Obdobi> obdobi;
    for (std::size_t i = 0; i < tokeny.size(); ++i) {
        if (!F.contains(tokeny[i].text))
            continue;
        const QString s = bez_datovych_tokenu(F, static_cast<int>(i));
        obdobi.push_back({s.indexOf(tokeny[i].text), hodnota_tokenu(i, D)});
    }
    const auto ve_stejnem_obdobi = [&](const QString& cislo) {
        return std::all_of(obdobi.begin(), obdobi.end(), [&](const Obdobi& o) {
            return QStringView(cislo).mid(o.pozice, o.hodnota.size()) == o.hodnota;
        });
    };

    qulonglong s = 1;
    const auto zapocitat = [&](const QString& format_cisla, const QString& cislo) {
        if (format_cisla != F || !ve_stejnem_obdobi(cislo))
            return;
        const auto n = precist_poradi(cislo, c, w);
        if (n && *n + 1 > s)
            s = *n + 1;
    };
    if (typ == Ttyp_dokladu::prijmovy_pokladni || typ == Ttyp_dokladu::vydajovy_pokladni) {
        const auto smer_dokladu =
            typ == Ttyp_dokladu::prijmovy_pokladni ? Tpokladni_doklad_smer::prijmovy : Tpokladni_doklad_smer::vydajovy;
        for (const auto& d : pokladni_doklady)
            if (d && d->smer == smer_dokladu)
                zapocitat(d->format_cisla, d->cislo);
    } else {
        for (const auto& f : faktury)
            if (f && f->typ == typ && f->smer == smer)
                zapocitat(f->format_cisla, f->cislo);
    }
    return N.left(c) + QString::number(s).rightJustified(w, u'0');
}

QString Nove_cislo(const Tkontext& k, Ttyp_dokladu typ, Tsmer smer, QDate datum) {
    return Nove_cislo(Vzit_format_cisla(k.nastaveni, typ), typ, smer, datum, k.faktury, k.pokladni_doklady);
}

QString Vzit_poradove_cislo(const QString& cislo, const QString& format_cisla) {
    if (format_cisla.isEmpty())
        return QStringLiteral("0");
    const QString s = bez_datovych_tokenu(format_cisla);
    const qsizetype c = s.indexOf(QStringLiteral("{P"));
    if (c < 0)
        return QStringLiteral("0");
    qsizetype w = 0;
    while (c + 1 + w < s.size() && s.at(c + 1 + w) == u'P')
        ++w;
    qsizetype delka = w;
    // A sequence that outgrew its width is taken whole, as Nove_cislo reads it.
    if (precist_poradi(cislo, c, w))
        while (c + delka < cislo.size() && cislo.at(c + delka).isDigit())
            ++delka;
    const QString vysledek = cislo.mid(c, delka);
    return vysledek.isEmpty() ? QStringLiteral("0") : vysledek;
}

QString Vzit_poradove_cislo(const Tfaktura& f) {
    return Vzit_poradove_cislo(f.cislo, f.format_cisla);
}

QString VS_z_cisla(const QString& cislo) {
    QString vs;
    for (qsizetype i = cislo.size() - 1; i >= 0 && vs.size() < 10; --i)
        if (cislo.at(i) >= u'0' && cislo.at(i) <= u'9')
            vs.prepend(cislo.at(i));
    return vs;
}

QString VS_dokladu(const QString& cislo, const QString& forma_uhrady) {
    if (forma_uhrady_ze_slova(forma_uhrady) == kFormaUhradyHotovost)
        return {};
    return VS_z_cisla(cislo);
}

QString Delka_ve_znacich(qsizetype delka) {
    QString koncovka;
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
    const bool pokladni = typ == Ttyp_dokladu::prijmovy_pokladni || typ == Ttyp_dokladu::vydajovy_pokladni;
    return Ukazka_cisla(Nove_cislo(k, typ, Tsmer::odchozi, dnes), !pokladni);
}

} // namespace kal
