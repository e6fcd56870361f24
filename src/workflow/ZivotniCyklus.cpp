/*
 * Carries stored invoices through their later life: payments, cash receipts, cancellation,
 * deletion, and the corrections and advance settlements handed to the editor. Each operation
 * writes through m_doklady before it changes the lists in m_kontext, tells the user of failures
 * through m_uzivatel, and then emits signals so the views follow. Links that several documents
 * hold to one another are written as a batch by zapsat_odkazy: either all are written, or
 * vratit_odkazy puts back the ones already written. A change of payment runs on into
 * Vyuctovaci_k_proforme, which creates or removes the settlement invoice of a proforma.
 */
#include "ZivotniCyklus.h"

#include "EditorFaktury.h"
#include "SouvisejiciDoklady.h"
#include "VyuctovaniZaloh.h"

#include "model/CastkyDokladu.h"
#include "model/Cislovani.h"
#include "model/Datum.h"
#include "model/Jazyk.h"
#include "model/PreteceniCastky.h"
#include "output/SouboryPDF.h"
#include "platform/Soubory.h"
#include "storage/Cesty.h"
#include "storage/DokladyFirmy.h"
#include "storage/MazaniDokladu.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace kal {

namespace {

// Titles of the messages each operation shows; vratit_odkazy reports its failures under kSmazani,
// whichever operation called it.
const QString kStorno = QStringLiteral("Storno faktury");
const QString kPlatba = QStringLiteral("Zaplacení faktury");
const QString kVyuctovaci = QStringLiteral("Vytvoření vyúčtovací faktury");
const QString kSmazani = QStringLiteral("Smazání faktury");
const QString kPokladni = QStringLiteral("Pokladní doklad");

// The cancelled number's field of a Tstorno, or nullptr for any other class, so callers can test
// the pointer.
QString* pole_storna(Tfaktura& f) {
    auto* s = dynamic_cast<Tstorno*>(&f);
    return s ? &s->storno : nullptr;
}

// Like pole_storna, for the corrected number's field of a Topravny.
QString* pole_opravy(Tfaktura& f) {
    auto* o = dynamic_cast<Topravny*>(&f);
    return o ? &o->oprava : nullptr;
}

// A receipt direction of prijmovy gives the incoming receipt type; any other value gives the
// outgoing one.
Ttyp_dokladu typ_pokladniho(Tpokladni_doklad_smer smer) {
    return smer == Tpokladni_doklad_smer::prijmovy ? Ttyp_dokladu::prijmovy_pokladni : Ttyp_dokladu::vydajovy_pokladni;
}

// The last run of digits counted up, keeping its width ("PP009" → "PP010"); without digits "-2" is added.
QString dalsi_cislo(const QString& cislo) {
    // Trailing non-digits are skipped first: in "A12b" konec stops after "12", so the result is
    // "A13b".
    qsizetype konec = cislo.size();
    while (konec > 0 && !cislo[konec - 1].isDigit())
        --konec;
    qsizetype zacatek = konec;
    while (zacatek > 0 && cislo[zacatek - 1].isDigit())
        --zacatek;
    // No digits at all, as in "ABC", gives "ABC-2".
    if (zacatek == konec)
        return cislo + QStringLiteral("-2");
    QString cifry = cislo.mid(zacatek, konec - zacatek);
    qsizetype i = cifry.size();
    // Carry from the right: each '9' becomes '0' and the next digit up is raised, so "PP019"
    // becomes "PP020".
    while (i > 0) {
        --i;
        if (cifry[i] == u'9') {
            cifry[i] = u'0';
            continue;
        }
        cifry[i] = QChar(cifry[i].unicode() + 1);
        return cislo.left(zacatek) + cifry + cislo.mid(konec);
    }
    // Every digit was '9', so the width grows: "PP99" becomes "PP100".
    return cislo.left(zacatek) + u'1' + cifry + cislo.mid(konec);
}

} // namespace

// Holds references only, so the context, user and store must outlive this object.
Tzivotni_cyklus::Tzivotni_cyklus(Tkontext& kontext, Uzivatel& uzivatel, Tdoklady_firmy& doklady, QObject* parent)
    : QObject(parent), m_kontext(kontext), m_uzivatel(uzivatel), m_doklady(doklady) {}

// --- Copy and cancellation -------------------------------------------------------------------------------------

Pfaktura Tzivotni_cyklus::Zkopirovat_fakturu(const Tfaktura& z, Ttyp_dokladu typ) const {
    Pfaktura f = Vytvorit_fakturu(typ);
    f->smer = z.smer;
    f->popis = z.popis;
    // The copy gets a fresh number for today's date, never the source's number.
    f->cislo = Nove_cislo(m_kontext, typ, z.smer, QDate::currentDate());
    f->format_cisla = Vzit_format_cisla(m_kontext.nastaveni, typ);
    f->cislo_objednavky = z.cislo_objednavky;
    // The direction decides which party becomes our own firm: for incoming documents the supplier
    // is kept and we are the buyer, otherwise the reverse.
    if (z.smer == Tsmer::prichozi) {
        f->dodavatel.Assign(z.dodavatel);
        f->odberatel.Assign(m_kontext.moje_firma);
    } else {
        f->dodavatel.Assign(m_kontext.moje_firma);
        f->odberatel.Assign(z.odberatel);
    }
    f->partner = z.partner;
    f->forma_uhrady = z.forma_uhrady;
    f->BAN = z.BAN;
    f->BC = z.BC;
    f->BIC = z.BIC;
    f->VS = z.VS;
    f->KS = z.KS;
    f->datum_vystaveni = dnes();
    // DUZP is carried over only when the supplier is a VAT payer; otherwise it equals the new
    // issue date.
    f->DUZP = z.dodavatel.platce_DPH ? z.DUZP : f->datum_vystaveni;
    // The copy keeps the source's payment period, counted from its own issue date.
    const double doba = std::max(0.0, std::floor(z.datum_splatnosti) - std::floor(z.datum_vystaveni));
    f->datum_splatnosti = f->datum_vystaveni + doba;
    f->poznamka_pred_polozkami = z.poznamka_pred_polozkami;
    f->poznamka_na_konci = z.poznamka_na_konci;
    // The currency is looked up again by code, so the copy points to the context's object; the
    // source's pointer is kept when the lookup finds nothing.
    f->mena = z.mena ? m_kontext.mena(z.mena->kod) : nullptr;
    if (!f->mena)
        f->mena = z.mena;
    f->jazyk = z.jazyk;
    f->cena = z.cena;
    f->zaokrouhleni = z.zaokrouhleni;
    f->polozky = z.polozky;
    // Rates are copied only for documents entered without items.
    if (z.polozky.empty())
        f->sazby = z.sazby;
    return f;
}

// The invoice is appended to the list only after a successful write, so a failure leaves both the
// list and the disk unchanged; Vyuctovaci_k_proforme relies on it being appended last.
bool Tzivotni_cyklus::zapsat_novou(const Pfaktura& nova, const QString& nazev_okna) {
    nova->datum = ted();
    if (const Vysledek_zapisu v = m_doklady.Ulozit_fakturu(m_kontext, *nova); !v.ok()) {
        m_uzivatel.zprava(nazev_okna, QStringLiteral("Fakturu se nepodařilo uložit.\n") + v.chyba,
                          Uzivatel::Typ::chyba);
        return false;
    }
    m_kontext.faktury.push_back(nova);
    return true;
}

// Only outgoing documents are rendered to PDF here.
void Tzivotni_cyklus::vytvorit_PDF(const Tfaktura& f) {
    if (f.smer == Tsmer::odchozi)
        Vytvorit_PDF(m_kontext, m_uzivatel, f.cislo, true, false, false);
}

Pfaktura Tzivotni_cyklus::Stornovat(const Pfaktura& faktura) {
    // Only an editable standard invoice can be cancelled; anything else, or null, is refused with
    // a message.
    if (!faktura || faktura->typ != Ttyp_dokladu::bezna || !Lze_upravit(m_kontext, *faktura)) {
        m_uzivatel.zprava(kStorno, QStringLiteral("Tuto fakturu nelze stornovat."), Uzivatel::Typ::chyba);
        return nullptr;
    }
    Pfaktura s = Zkopirovat_fakturu(*faktura, Ttyp_dokladu::storno);
    *pole_storna(*s) = faktura->cislo;
    // The sign is flipped where the amount lives: on the items if there are any, else on the
    // rates, else on the whole price; an item at 500 becomes -500.
    if (!s->polozky.empty()) {
        for (Tpolozka& p : s->polozky)
            p.cena = -p.cena;
    } else if (!s->sazby.empty()) {
        for (TDPH_sazba1& r : s->sazby)
            r.castka = -r.castka;
    } else {
        s->cena = -s->cena;
    }
    if (!zapsat_novou(s, kStorno))
        return nullptr;
    // An empty old number tells listeners this is a new document.
    Q_EMIT fakturaZapsana(QString(), s);
    Q_EMIT vybratFakturu(s);
    vytvorit_PDF(*s);
    return s;
}

// --- Links written together ------------------------------------------------------------------------------------

void Tzivotni_cyklus::vratit_odkazy(std::vector<Tzmena_odkazu>& zmeny, std::size_t pocet) {
    // Undoes the first pocet entries: the field and the time go back, and the document is written
    // again; pocet beyond the vector's size is cut off.
    for (std::size_t i = 0; i < pocet && i < zmeny.size(); ++i) {
        Tzmena_odkazu& z = zmeny[i];
        *z.pole = z.stara;
        z.faktura->datum = z.stary_cas;
        // What was written goes back as it was; should that fail too, the user hears of the file.
        if (const Vysledek_zapisu v = m_doklady.Ulozit_fakturu(m_kontext, *z.faktura); !v.ok())
            m_uzivatel.zprava(kSmazani, v.chyba, Uzivatel::Typ::chyba);
    }
}

QString Tzivotni_cyklus::zapsat_odkazy(std::vector<Tzmena_odkazu>& zmeny) {
    // One time stamp is shared by every document in the batch.
    const TDatum cas = ted();
    for (std::size_t i = 0; i < zmeny.size(); ++i) {
        Tzmena_odkazu& z = zmeny[i];
        // The old value and time are recorded here, so vratit_odkazy can put them back later.
        z.stara = *z.pole;
        z.stary_cas = z.faktura->datum;
        *z.pole = z.nova;
        z.faktura->datum = cas;
        // Example with three changes whose third write fails: entry 2 is restored in memory only,
        // since it was never written, and entries 0 and 1 are restored and written again.
        if (const Vysledek_zapisu v = m_doklady.Ulozit_fakturu(m_kontext, *z.faktura); !v.ok()) {
            *z.pole = z.stara;
            z.faktura->datum = z.stary_cas;
            vratit_odkazy(zmeny, i);
            return v.chyba;
        }
    }
    // An empty text means success, also for an empty batch.
    return {};
}

// --- Payments --------------------------------------------------------------------------------------------------

std::optional<Money> Tzivotni_cyklus::Zaplaceni_faktury(const Pfaktura& f, const QString& zaplacena, Money castka) {
    if (!f)
        return std::nullopt;
    Money ulozena;
    try {
        // A text longer than one character is a payment date, so the given castka is stored; an
        // empty text means unpaid, so zero; a one-character text takes the full total, and only
        // that branch can throw the overflow.
        ulozena = zaplacena.size() > 1 ? castka : zaplacena.isEmpty() ? Money() : Cena_dokladu(*f);
    } catch (const PreteceniCastky&) {
        m_uzivatel.zprava(kPlatba, QStringLiteral("Částky faktury ") + f->cislo + QStringLiteral(" nelze spočítat."),
                          Uzivatel::Typ::chyba);
        return std::nullopt;
    }
    // The former values are kept so that a failed write leaves the invoice in memory as it is on
    // disk.
    const QString predtim = f->zaplacena;
    const Money predtim_castka = f->zaplacena_castka;
    const TDatum predtim_cas = f->datum;
    f->zaplacena = zaplacena;
    f->zaplacena_castka = ulozena;
    f->datum = ted();
    if (const Vysledek_zapisu v = m_doklady.Ulozit_fakturu(m_kontext, *f); !v.ok()) {
        f->zaplacena = predtim;
        f->zaplacena_castka = predtim_castka;
        f->datum = predtim_cas;
        m_uzivatel.zprava(kPlatba, QStringLiteral("Platbu se nepodařilo uložit.\n") + v.chyba, Uzivatel::Typ::chyba);
        return std::nullopt;
    }
    Q_EMIT fakturaZapsana(f->cislo, f);
    // Runs for every payment; it returns at once for documents that are not proformas.
    Vyuctovaci_k_proforme(f);
    return ulozena;
}

int Tzivotni_cyklus::Zaplatit_vice(const Pfaktury& faktury, const QString& zaplacena) {
    int ulozeno = 0;
    for (const Pfaktura& f : faktury) {
        std::optional<Money> cena;
        try {
            // An invoice whose total overflows is skipped without a message and is not counted.
            cena = Cena_dokladu(*f);
        } catch (const PreteceniCastky&) {
        }
        // The total is passed as castka, which Zaplaceni_faktury uses only when zaplacena is a
        // date.
        if (cena && Zaplaceni_faktury(f, zaplacena, *cena))
            ++ulozeno;
    }
    return ulozeno;
}

void Tzivotni_cyklus::Vyuctovaci_k_proforme(const Pfaktura& proforma) {
    if (!proforma || proforma->typ != Ttyp_dokladu::proforma)
        return;
    Money G;
    try {
        G = Cena_dokladu(*proforma);
    } catch (const PreteceniCastky&) {
        return;
    }
    const Pfaktura vyuctovaci = Vyuctovaci_faktura(m_kontext, *proforma);
    // Not fully paid removes an existing settlement without asking: a total of 1000 with 800 paid
    // deletes it. A total that cannot be computed changes nothing.
    if (G > proforma->zaplacena_castka || proforma->zaplacena.isEmpty()) {
        if (vyuctovaci)
            Smazat_bez_otazky(vyuctovaci);
        return;
    }
    // Fully paid and already settled: nothing to create.
    if (vyuctovaci)
        return;

    Pfaktura nova = Zkopirovat_fakturu(*proforma, Ttyp_dokladu::bezna);
    nova->zaplacena = proforma->zaplacena;
    nova->zaplacena_castka = proforma->zaplacena_castka;
    // The settlement invoice takes its opening note from the settings, trimmed, in place of the
    // proforma's.
    nova->poznamka_pred_polozkami = m_kontext.nastaveni.poznamka_na_vyuctovaci_fakture_k_proforme.trimmed();
    if (!zapsat_novou(nova, kVyuctovaci))
        return;
    // The proforma's standard-invoice field is set to the new number, written through the batch
    // helper so a failure leaves it unchanged.
    std::vector<Tzmena_odkazu> odkaz{{proforma, pole_bezna(*proforma), nova->cislo, {}, 0}};
    if (const QString chyba = zapsat_odkazy(odkaz); !chyba.isEmpty()) {
        // Without the link the new invoice would settle nothing: it goes again.
        m_kontext.faktury.pop_back();
        smazat_soubor(cesty::slozka_faktur(m_kontext.slozka_firmy, nova->smer) + cesty::jmeno_faktury(nova->cislo));
        m_uzivatel.zprava(kVyuctovaci, QStringLiteral("Vyúčtovací fakturu se nepodařilo vytvořit.\n") + chyba,
                          Uzivatel::Typ::chyba);
        return;
    }
    Q_EMIT fakturaZapsana(QString(), nova);
    // The proforma keeps its number, so its old number is its current one.
    Q_EMIT fakturaZapsana(proforma->cislo, proforma);
    vytvorit_PDF(*nova);
    m_uzivatel.zprava(kVyuctovaci,
                      QStringLiteral("Byla vytvořena vyúčtovací faktura ") + nova->cislo +
                          QStringLiteral(" k proforma faktuře ") + proforma->cislo + u'.',
                      Uzivatel::Typ::informace);
    Q_EMIT vybratFakturu(nova);
}

// --- Cash receipts ---------------------------------------------------------------------------------------------

QString Tzivotni_cyklus::volne_cislo_pokladniho_dokladu(Tpokladni_doklad_smer smer, QString cislo) const {
    // Example: if "PP009" is taken and "PP010" is free, the loop returns "PP010".
    const QString slozka = cesty::slozka_pokladnich_dokladu(m_kontext.slozka_firmy, smer);
    // A number is free when no receipt in the lists carries it and no file (perhaps one that could not be read)
    // has its name.
    const auto obsazeno = [&](const QString& c) {
        return m_kontext.pokladni_doklad(smer, c) ||
               QFileInfo::exists(slozka + cesty::jmeno_pokladniho_dokladu(smer, c));
    };
    while (obsazeno(cislo))
        cislo = dalsi_cislo(cislo);
    return cislo;
}

std::shared_ptr<Tpokladni_doklad> Tzivotni_cyklus::Vystavit_pokladni_doklad(const Pfaktura& f) {
    // Proformas are refused, as is any invoice not paid in cash.
    if (!f || f->typ == Ttyp_dokladu::proforma || !Placena_hotove(*f)) {
        m_uzivatel.zprava(kPokladni, QStringLiteral("Pokladní doklad se vystavuje jen k faktuře placené v hotovosti."),
                          Uzivatel::Typ::chyba);
        return nullptr;
    }
    // Each invoice can have at most one receipt.
    if (Pokladni_doklad_faktury(m_kontext, *f)) {
        m_uzivatel.zprava(kPokladni, QStringLiteral("Faktura ") + f->cislo + QStringLiteral(" už pokladní doklad má."),
                          Uzivatel::Typ::chyba);
        return nullptr;
    }
    auto d = std::make_shared<Tpokladni_doklad>();
    d->smer = smer_pokladniho(f->smer);
    const Ttyp_dokladu typ = typ_pokladniho(d->smer);
    d->format_cisla = Vzit_format_cisla(m_kontext.nastaveni, typ);
    d->cislo =
        volne_cislo_pokladniho_dokladu(d->smer, Nove_cislo(m_kontext, typ, Tsmer::odchozi, QDate::currentDate()));
    d->faktura = f;
    d->cislo_faktury = f->cislo;
    QString ucel;
    // The purpose is the translated phrase in the invoice's language when that language is known
    // and gives a non-empty text; otherwise it is the Czech default. The invoice number is always
    // appended.
    if (const auto jazyk = m_kontext.jazyk(f->jazyk))
        ucel = prelozit(*jazyk, QStringLiteral("payment of invoice"));
    d->ucel_platby = (ucel.isEmpty() ? QStringLiteral("Úhrada faktury") : ucel) + u' ' + f->cislo;
    d->moje_firma.Assign(m_kontext.moje_firma);
    const Tfirma& blok = f->smer == Tsmer::odchozi ? f->odberatel : f->dodavatel;
    // The partner's stored firm is preferred; otherwise the invoice's block is used, the buyer for
    // outgoing invoices and the supplier for incoming ones.
    d->partnerova_firma.Assign(f->partner && f->partner->firma ? *f->partner->firma : blok);
    d->partner = f->partner;
    d->mena = f->mena ? m_kontext.mena(f->mena->kod) : nullptr;
    if (!d->mena)
        d->mena = f->mena;
    d->jazyk = f->jazyk;
    d->datum_vystaveni = dnes();
    try {
        // An overflow while taking the VAT stops the operation before anything is written.
        Doplnit_DPH_z_faktury(*d, *f);
    } catch (const PreteceniCastky&) {
        m_uzivatel.zprava(kPokladni, QStringLiteral("Částky faktury ") + f->cislo + QStringLiteral(" nelze spočítat."),
                          Uzivatel::Typ::chyba);
        return nullptr;
    }
    d->datum = ted();
    if (const Vysledek_zapisu v = m_doklady.Ulozit_pokladni_doklad(m_kontext, *d); !v.ok()) {
        m_uzivatel.zprava(kPokladni, QStringLiteral("Pokladní doklad se nepodařilo uložit.\n") + v.chyba,
                          Uzivatel::Typ::chyba);
        return nullptr;
    }
    // The receipt is listed only after a successful write; the PDF result does not change the
    // return value.
    m_kontext.pokladni_doklady.push_back(d);
    Q_EMIT pokladniDokladZmenen(f);
    Vytvorit_PDF_pokladniho_dokladu(m_kontext, m_uzivatel, *d, [this](const QString& cesta) {
        if (otevrit)
            otevrit(cesta);
    });
    return d;
}

bool Tzivotni_cyklus::Zobrazit_pokladni_doklad(const Pfaktura& f) {
    // False when there is no invoice or no receipt; otherwise the result of rendering.
    const auto d = f ? Pokladni_doklad_faktury(m_kontext, *f) : nullptr;
    if (!d)
        return false;
    return Vytvorit_PDF_pokladniho_dokladu(m_kontext, m_uzivatel, *d, [this](const QString& cesta) {
        if (otevrit)
            otevrit(cesta);
    });
}

bool Tzivotni_cyklus::Smazat_pokladni_doklad(const Pfaktura& f) {
    const auto d = f ? Pokladni_doklad_faktury(m_kontext, *f) : nullptr;
    if (!d)
        return false;
    if (!m_uzivatel.otazka(QStringLiteral("Smazání pokladního dokladu"),
                           QStringLiteral("Opravdu chceš smazat pokladní doklad ") + d->cislo + u'?',
                           Uzivatel::Typ::varovani))
        return false;
    // The kal:: prefix calls the free function rather than this member of the same name; the
    // signal follows only a successful deletion.
    if (!kal::Smazat_pokladni_doklad(m_kontext, m_uzivatel, d))
        return false;
    Q_EMIT pokladniDokladZmenen(f);
    return true;
}

// --- Deletion --------------------------------------------------------------------------------------------------

bool Tzivotni_cyklus::Smazat(const Pfaktura& f) {
    // A null invoice returns before the question is asked.
    if (!f ||
        !m_uzivatel.otazka(kSmazani, QStringLiteral("Opravdu chceš smazat tuto fakturu?"), Uzivatel::Typ::varovani))
        return false;
    return Smazat_bez_otazky(f);
}

bool Tzivotni_cyklus::Smazat_bez_otazky(const Pfaktura& f) {
    if (!f)
        return false;
    // Links to this number would pass to a later document that takes the number again.
    std::vector<Tzmena_odkazu> odkazy;
    for (const Pfaktura& g : m_kontext.faktury) {
        if (!g || g == f || g->smer != f->smer)
            continue;
        QString* pole = nullptr;
        // Deleting a standard invoice clears the links that proformas and advances hold to it;
        // cancellation and correction links are cleared whatever the deleted type is.
        if (f->typ == Ttyp_dokladu::bezna && (g->typ == Ttyp_dokladu::proforma || g->typ == Ttyp_dokladu::zalohova))
            pole = pole_bezna(*g);
        else if (g->typ == Ttyp_dokladu::storno)
            pole = pole_storna(*g);
        else if (g->typ == Ttyp_dokladu::opravny_doklad)
            pole = pole_opravy(*g);
        if (pole && *pole == f->cislo)
            odkazy.push_back({g, pole, QString(), {}, 0});
    }
    // The links are cleared before the invoice goes; if that fails, nothing is deleted.
    if (const QString chyba = zapsat_odkazy(odkazy); !chyba.isEmpty()) {
        m_uzivatel.zprava(kSmazani, QStringLiteral("Faktura nebyla smazána.\n") + chyba, Uzivatel::Typ::chyba);
        return false;
    }
    // The receipt is found before the invoice is deleted. Failing to delete it does not undo the
    // invoice's deletion.
    const auto pokladni = Pokladni_doklad_faktury(m_kontext, *f);
    if (!kal::Smazat_fakturu(m_kontext, m_uzivatel, f)) {
        // The invoice stayed, so the cleared links are written back.
        vratit_odkazy(odkazy, odkazy.size());
        return false;
    }
    // Number and direction are copied as values for the signals and the editor check.
    const Tsmer smer = f->smer;
    const QString cislo = f->cislo;
    if (pokladni && kal::Smazat_pokladni_doklad(m_kontext, m_uzivatel, pokladni))
        Q_EMIT pokladniDokladZmenen(f);
    Q_EMIT fakturaOdebrana(smer, cislo);
    for (const Tzmena_odkazu& z : odkazy)
        Q_EMIT fakturaZapsana(z.faktura->cislo, z.faktura);
    // The editor is cleared only when it holds this same direction and number.
    if (m_editor && m_editor->upravovana() && m_editor->upravovana()->smer == smer &&
        m_editor->upravovana()->cislo == cislo)
        m_editor->Vymazat(smer, Ttyp_dokladu::bezna, false);
    return true;
}

// --- Through the editor ----------------------------------------------------------------------------------------

bool Tzivotni_cyklus::Opravit(const Pfaktura& f) {
    if (!m_editor || !f || f->typ != Ttyp_dokladu::bezna || !Lze_upravit(m_kontext, *f))
        return false;
    // A true result from the overwrite guard ends the operation before anything is loaded.
    if (m_editor->Prepsani_upravovane_faktury(QStringLiteral("opravdu ji chceš přepsat"),
                                              QStringLiteral("Přepsání faktury")))
        return false;
    m_editor->Nacist_opravu(f);
    return true;
}

Pfaktury Tzivotni_cyklus::Kandidati_vyuctovani(const Tfaktura& zaloha) const {
    Pfaktury k;
    // An invoice without a partner matches only others without a partner, since both compare as an
    // empty ID.
    const QString partner = zaloha.partner ? zaloha.partner->ID : QString();
    for (const Pfaktura& f : m_kontext.faktury) {
        if (!f || f->typ != Ttyp_dokladu::zalohova || f->smer != zaloha.smer || f->cislo == zaloha.cislo)
            continue;
        const QString* b = pole_bezna(*f);
        // Only advances whose standard-invoice link is empty, meaning not yet settled, are
        // offered.
        if (b && b->isEmpty() && (f->partner ? f->partner->ID : QString()) == partner)
            k.push_back(f);
    }
    return k;
}

std::optional<Pfaktury> Tzivotni_cyklus::Vyuctovat_i_jine(const Pfaktura& zaloha) {
    Pfaktury zalohy{zaloha};
    const Pfaktury kandidati = Kandidati_vyuctovani(*zaloha);
    if (kandidati.empty())
        return zalohy;
    const int volba = m_uzivatel.Zobrazit_zpravu(
        QStringLiteral("Vyúčtování"), QStringLiteral("Chceš vyúčtovat i další zálohové faktury?"),
        Uzivatel::Typ::potvrzeni,
        {QStringLiteral("&Storno"), QStringLiteral("Vyúčtovat &i jiné"), QStringLiteral("Vyúčtovat &jen tuto")}, 0);
    // Button 2 settles only this one, button 1 asks for more; the Storno button (the default, 0)
    // and any other result cancel.
    if (volba == 2)
        return zalohy;
    if (volba != 1)
        return std::nullopt;
    // Without a dialog nothing is chosen, so only zaloha is settled.
    const std::optional<Pfaktury> vybrane = vybrat_zalohy ? vybrat_zalohy(kandidati) : Pfaktury{};
    if (!vybrane)
        return std::nullopt;
    // Only documents among the candidates are kept, so the dialog cannot add others, and zaloha
    // stays first.
    for (const Pfaktura& f : *vybrane)
        if (std::find(kandidati.begin(), kandidati.end(), f) != kandidati.end())
            zalohy.push_back(f);
    return zalohy;
}

bool Tzivotni_cyklus::Vyuctovat_ze_seznamu(const Pfaktura& zaloha) {
    // An advance that already has a settlement invoice is refused.
    if (!m_editor || !zaloha || zaloha->typ != Ttyp_dokladu::zalohova || Vyuctovaci_faktura(m_kontext, *zaloha))
        return false;
    if (m_editor->Prepsani_upravovane_faktury(QStringLiteral("opravdu ji chceš přepsat"),
                                              QStringLiteral("Přepsání faktury")))
        return false;
    const std::optional<Pfaktury> zalohy = Vyuctovat_i_jine(zaloha);
    if (!zalohy)
        return false;
    m_editor->Vyuctovat_zalohy(*zalohy);
    return true;
}

bool Tzivotni_cyklus::Vyuctovat_z_editoru() {
    // The same as from the list, for the invoice the editor holds.
    return m_editor && Vyuctovat_ze_seznamu(m_editor->upravovana());
}

} // namespace kal
