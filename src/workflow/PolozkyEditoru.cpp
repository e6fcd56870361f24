/*
 * Holds the editor's item-row logic that needs no widgets. It maps a key pressed in an item row to
 * a Takce_klavesy, picks the next rate row, and collects earlier items as suggestions.
 * Klavesa_v_polozce only decides what should happen; the caller carries out the action it returns.
 */
#include "PolozkyEditoru.h"

#include "model/Datum.h"

#include <algorithm>

namespace kal {

namespace {

// Moves to the neighbouring field by enum order. The callers check the first and last field before
// calling, so the result stays in range.
Tpole_polozky posun_pole(Tpole_polozky p, int o) {
    return static_cast<Tpole_polozky>(static_cast<int>(p) + o);
}

// Parameters a caller leaves out default to row 0, the description field and no direction.
Takce_klavesy akce(Takce_klavesy::Druh druh, int radek = 0, Tpole_polozky pole = Tpole_polozky::popis, int smer = 0) {
    return Takce_klavesy{druh, radek, pole, smer};
}

} // namespace

Takce_klavesy Klavesa_v_polozce(int radek, Tpole_polozky pole, int klavesa, Qt::KeyboardModifiers modifikatory,
                                int pocet_radku, bool platce) {
    using D = Takce_klavesy::Druh;
    const bool ctrl = modifikatory.testFlag(Qt::ControlModifier);
    const bool shift = modifikatory.testFlag(Qt::ShiftModifier);
    const bool enter = klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter;
    // For a non-payer Ctrl+Right stops at the unit price, so the price type and rate fields are
    // not reached that way.
    const Tpole_polozky posledni = platce ? Tpole_polozky::DPH : Tpole_polozky::jednotkova_cena;
    const bool posledni_radek = radek + 1 >= pocet_radku;

    // Enter combinations are handled before the Ctrl test. Shift+Enter copies the field to every
    // row; Ctrl+Enter breaks a line only in the description and is swallowed in other fields.
    if (enter && shift && !ctrl)
        return akce(D::kopirovat_vsem, radek, pole);
    if (enter && ctrl)
        return pole == Tpole_polozky::popis ? akce(D::zalomit_radek, radek, pole) : akce(D::spolknout);
    // Plain Enter in the first three fields jumps to the unit price. From the price or a later
    // field it goes to the next row's description, appending a row when on the last one.
    if (enter) {
        if (pole == Tpole_polozky::popis || pole == Tpole_polozky::pocet || pole == Tpole_polozky::jednotka)
            return akce(D::fokus, radek, Tpole_polozky::jednotkova_cena);
        if (posledni_radek)
            return akce(D::pridat_radek, radek + 1);
        return akce(D::fokus, radek + 1, Tpole_polozky::popis);
    }
    if (!ctrl)
        return akce(D::nic);
    switch (klavesa) {
    case Qt::Key_Up:
        if (radek == 0)
            return akce(D::spolknout);
        // Ctrl+Shift moves only the focus, while Ctrl alone moves the row itself. The first row
        // cannot go up, and the last row cannot go down.
        return shift ? akce(D::fokus, radek - 1, pole) : akce(D::presunout, radek, pole, -1);
    case Qt::Key_Down:
        if (posledni_radek)
            return akce(D::spolknout);
        return shift ? akce(D::fokus, radek + 1, pole) : akce(D::presunout, radek, pole, +1);
    case Qt::Key_Left:
        if (shift)
            return akce(D::nic);
        return pole == Tpole_polozky::popis ? akce(D::spolknout) : akce(D::fokus, radek, posun_pole(pole, -1));
    case Qt::Key_Right:
        if (shift)
            return akce(D::nic);
        return pole == posledni ? akce(D::spolknout) : akce(D::fokus, radek, posun_pole(pole, +1));
    case Qt::Key_Space:
        // Ctrl+Space appends a row after the last one, wherever the focus is.
        return shift ? akce(D::nic) : akce(D::pridat_radek, pocet_radku);
    default:
        return akce(D::nic);
    }
}

int Dalsi_radek_sazby(int radek, int pocet_radku) {
    // For example, with 3 rows, row 1 gives 2 and row 2 gives -1.
    return radek + 1 < pocet_radku ? radek + 1 : -1;
}

std::vector<Tpolozka> Navrhy_polozek(const Tfaktury& faktury, const Tfirma& dodavatel, const QString& text,
                                     const std::function<QString(const Tfaktura&)>& poradove_cislo, int nejvice) {
    std::vector<Tpolozka> navrhy;
    // Empty text would match every description, so it yields nothing, as does a limit of zero or
    // less.
    if (text.isEmpty() || nejvice <= 0)
        return navrhy;

    struct Kandidat {
        QString klic;
        const Tfaktura* faktura;
    };
    std::vector<Kandidat> kandidati;
    for (const Pfaktura& f : faktury) {
        // Only invoices with items whose supplier matches by both IČ and VAT-payer flag are
        // candidates.
        if (!f || f->polozky.empty() || f->dodavatel.IC != dodavatel.IC ||
            f->dodavatel.platce_DPH != dodavatel.platce_DPH)
            continue;
        QString poradi = poradove_cislo ? poradove_cislo(*f) : QString();
        bool ok = false;
        const qulonglong n = poradi.trimmed().toULongLong(&ok);
        // The sequence number is zero-padded to 10 digits, and an unreadable one counts as 0, so
        // the string key sorts like the numbers. For example, 42 becomes 0000000042.
        poradi = QStringLiteral("%1").arg(ok ? n : 0, 10, 10, QChar(u'0'));
        kandidati.push_back(
            {naDatum(f->datum_vystaveni).toString(QStringLiteral("yyyyMMdd")) + poradi + f->cislo, f.get()});
    }
    // A descending key puts the newest issue day first, then the higher sequence number, then the
    // higher invoice number. stable_sort keeps list order for equal keys.
    std::stable_sort(kandidati.begin(), kandidati.end(),
                     [](const Kandidat& a, const Kandidat& b) { return a.klic > b.klic; });

    for (const Kandidat& k : kandidati) {
        for (const Tpolozka& p : k.faktura->polozky) {
            if (!p.popis.startsWith(text))
                continue;
            // Items are duplicates when description, unit, price, rate and price type all match;
            // the quantity is not compared. The first one found, from the newest invoice, is kept.
            const bool uz_je = std::any_of(navrhy.begin(), navrhy.end(), [&](const Tpolozka& n) {
                return n.popis == p.popis && n.jednotka == p.jednotka && n.cena == p.cena && n.DPH == p.DPH &&
                       n.typ_ceny == p.typ_ceny;
            });
            if (uz_je)
                continue;
            navrhy.push_back(p);
            if (static_cast<int>(navrhy.size()) >= nejvice)
                return navrhy;
        }
    }
    return navrhy;
}

} // namespace kal
