/*
 * Finds the documents linked to a given one in the open company. These are the regular invoice
 * that settles a proforma or advance, the proforma and advances that point to a regular invoice,
 * the cancelling and correcting documents that name it by number, and its cash receipt. Searches
 * run over the company's documents in the same direction and return the first match.
 * Nabidka_seznamu and Nabidka_editoru combine these lookups into the actions offered in the list
 * and in the editor.
 */
#include "SouvisejiciDoklady.h"

namespace kal {

namespace {

// Null entries and documents in the other direction are skipped. The first match in the list order
// wins.
template <typename P> Pfaktura najit(const Tkontext& kontext, Tsmer smer, P podminka) {
    for (const Pfaktura& f : kontext.faktury)
        if (f && f->smer == smer && podminka(*f))
            return f;
    return nullptr;
}

QString odkaz_storna(const Tfaktura& f) {
    const auto* s = dynamic_cast<const Tstorno*>(&f);
    return s ? s->storno : QString();
}

QString odkaz_opravy(const Tfaktura& f) {
    const auto* o = dynamic_cast<const Topravny*>(&f);
    return o ? o->oprava : QString();
}

} // namespace

namespace {

// One receipt per invoice: a second one would record the same cash twice, so issuing is offered until one exists
// and showing and deleting once it does.
void pokladni(const Tkontext& kontext, const Tfaktura& f, bool& vystavit, bool& zobrazit) {
    // A proforma never gets a receipt, and neither does a document not paid in cash.
    const bool lze = f.typ != Ttyp_dokladu::proforma && Placena_hotove(f);
    zobrazit = lze && Pokladni_doklad_faktury(kontext, f);
    vystavit = lze && !zobrazit;
}

} // namespace

Pfaktura Vyuctovaci_faktura(const Tkontext& kontext, const Tfaktura& faktura) {
    if (faktura.typ != Ttyp_dokladu::proforma && faktura.typ != Ttyp_dokladu::zalohova)
        return nullptr;
    // Only a proforma or advance has a link to the settling invoice, and a missing or empty link
    // finds nothing.
    const QString* b = pole_bezna(faktura);
    if (!b || b->isEmpty())
        return nullptr;
    return najit(kontext, faktura.smer,
                 [&](const Tfaktura& f) { return f.typ == Ttyp_dokladu::bezna && f.cislo == *b; });
}

Pfaktura Proforma_faktury(const Tkontext& kontext, const Tfaktura& bezna) {
    if (bezna.typ != Ttyp_dokladu::bezna)
        return nullptr;
    // Only the first proforma is returned, while Zalohy_faktury collects every advance with the
    // link.
    return najit(kontext, bezna.smer, [&](const Tfaktura& f) {
        const QString* b = pole_bezna(f);
        return f.typ == Ttyp_dokladu::proforma && b && *b == bezna.cislo;
    });
}

Pfaktury Zalohy_faktury(const Tkontext& kontext, const Tfaktura& bezna) {
    Pfaktury zalohy;
    if (bezna.typ != Ttyp_dokladu::bezna)
        return zalohy;
    for (const Pfaktura& f : kontext.faktury) {
        if (!f || f->smer != bezna.smer || f->typ != Ttyp_dokladu::zalohova)
            continue;
        if (const QString* b = pole_bezna(*f); b && *b == bezna.cislo)
            zalohy.push_back(f);
    }
    return zalohy;
}

Pfaktura Storno_faktury(const Tkontext& kontext, const Tfaktura& faktura) {
    return najit(kontext, faktura.smer,
                 [&](const Tfaktura& f) { return f.typ == Ttyp_dokladu::storno && odkaz_storna(f) == faktura.cislo; });
}

Pfaktura Oprava_faktury(const Tkontext& kontext, const Tfaktura& faktura) {
    return najit(kontext, faktura.smer, [&](const Tfaktura& f) {
        return f.typ == Ttyp_dokladu::opravny_doklad && odkaz_opravy(f) == faktura.cislo;
    });
}

Pfaktura Puvodni_faktura(const Tkontext& kontext, const Tfaktura& faktura) {
    const QString cislo = faktura.typ == Ttyp_dokladu::storno           ? odkaz_storna(faktura)
                          : faktura.typ == Ttyp_dokladu::opravny_doklad ? odkaz_opravy(faktura)
                                                                        : QString();
    // The original is looked up by its number through the company, not through najit.
    return cislo.isEmpty() ? nullptr : kontext.faktura(faktura.smer, cislo);
}

std::shared_ptr<Tpokladni_doklad> Pokladni_doklad_faktury(const Tkontext& kontext, const Tfaktura& faktura) {
    // An outgoing invoice is matched with an income receipt, and an incoming one with an expense
    // receipt.
    const auto smer =
        faktura.smer == Tsmer::odchozi ? Tpokladni_doklad_smer::prijmovy : Tpokladni_doklad_smer::vydajovy;
    for (const auto& d : kontext.pokladni_doklady) {
        if (!d || d->smer != smer)
            continue;
        // A receipt that holds a document is matched by identity, so it never matches by number.
        if (d->faktura ? d->faktura.get() == &faktura
                       : (!d->cislo_faktury.isEmpty() && d->cislo_faktury == faktura.cislo))
            return d;
    }
    return nullptr;
}

bool Lze_upravit(const Tkontext& kontext, const Tfaktura& faktura) {
    // A document cannot be edited once it is corrected, cancelled or settled.
    if (Oprava_faktury(kontext, faktura) || Storno_faktury(kontext, faktura))
        return false;
    return !Vyuctovaci_faktura(kontext, faktura);
}

bool Placena_hotove(const Tfaktura& faktura) {
    return forma_uhrady_ze_slova(faktura.forma_uhrady) == kFormaUhradyHotovost;
}

bool Tnabidka_seznamu::povoleno() const {
    // Editing is not counted, so a document that can only be edited gives false.
    return stornovat || opravit || vyuctovat || vystavit_pokladni_doklad || zobrazit_pokladni_doklad || dodaci_list ||
           !prepnout_na.isEmpty() || opravna;
}

Tnabidka_seznamu Nabidka_seznamu(const Tkontext& kontext, const Tfaktura& f) {
    Tnabidka_seznamu n;
    n.upravit = Lze_upravit(kontext, f);
    // Cancelling and correcting are offered only for a regular invoice that can still be edited.
    n.stornovat = n.opravit = f.typ == Ttyp_dokladu::bezna && n.upravit;
    const Pfaktura vyuctovaci = Vyuctovaci_faktura(kontext, f);
    n.vyuctovat = f.typ == Ttyp_dokladu::zalohova && !vyuctovaci;
    pokladni(kontext, f, n.vystavit_pokladni_doklad, n.zobrazit_pokladni_doklad);
    n.dodaci_list = f.smer == Tsmer::odchozi;

    const auto prepnout = [&n](const QString& slovo, Pfaktury cil) {
        n.prepnout_na = slovo;
        n.cil_prepnuti = std::move(cil);
    };
    switch (f.typ) {
    case Ttyp_dokladu::proforma:
    case Ttyp_dokladu::zalohova:
        if (vyuctovaci)
            prepnout(QStringLiteral("vyúčtovací"), {vyuctovaci});
        break;
    case Ttyp_dokladu::storno:
        if (const Pfaktura p = Puvodni_faktura(kontext, f))
            prepnout(QStringLiteral("stornovanou"), {p});
        break;
    case Ttyp_dokladu::opravny_doklad:
        if (const Pfaktura p = Puvodni_faktura(kontext, f))
            prepnout(QStringLiteral("opravovanou"), {p});
        break;
    case Ttyp_dokladu::bezna:
        // Only one switch target is set, chosen in this order: proforma, advances, cancellation.
        if (const Pfaktura p = Proforma_faktury(kontext, f))
            prepnout(QStringLiteral("proformu"), {p});
        else if (Pfaktury z = Zalohy_faktury(kontext, f); !z.empty())
            prepnout(QStringLiteral("zálohovou"), std::move(z));
        else if (const Pfaktura s = Storno_faktury(kontext, f))
            prepnout(QStringLiteral("stornovací"), {s});
        break;
    default:
        break;
    }
    n.opravna = Oprava_faktury(kontext, f);
    return n;
}

Tnabidka_editoru Nabidka_editoru(const Tkontext& kontext, const Tfaktura* upravovana, bool otevrit_PDF) {
    Tnabidka_editoru n;
    n.otevrit_PDF = otevrit_PDF;
    // With no edited document only otevrit_PDF is set, and every other action keeps its default.
    if (!upravovana)
        return n;
    const Tfaktura& f = *upravovana;
    n.vyuctovat = f.typ == Ttyp_dokladu::zalohova && !Vyuctovaci_faktura(kontext, f);
    pokladni(kontext, f, n.vystavit_pokladni_doklad, n.zobrazit_pokladni_doklad);
    n.dodaci_list = f.smer == Tsmer::odchozi;
    n.pripojit_PDF = f.smer == Tsmer::prichozi;
    return n;
}

} // namespace kal
