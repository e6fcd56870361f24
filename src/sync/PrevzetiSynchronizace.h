#pragma once

#include "JsonHodnoty.h"
#include "StavSynchronizace.h"

#include "platform/Soubory.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kal {

class Tkontext;
class Tpartneri_firem;
class Tslozka_firmy;
class Uzivatel;

// What a take-over brought, for the lists and pages that show it.
struct Tvysledek_prevzeti {
    Pfaktury faktury;
    Tpartneri partneri;
    bool nastaveni = false;
    // Writes that failed; the records stay in memory as changed and are written by the next save before a run.
    QStringList chyby;
};

// Taking over what the service sent: the download document, the account settings and the pictures. Records are
// read whole before anything changes; one that cannot be read is skipped and named in the state's log, and
// nothing of it reaches the lists or the disk.
class Tprevzeti_synchronizace final {
public:
    Tprevzeti_synchronizace(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, Tslozka_firmy& slozka);

    // Reads the download document into the lists, then writes in the hand-over order: cash receipts, partners
    // with their firms (a new firm that duplicates a known one takes its place in the other own companies), the
    // companies and partners the server deleted, invoices, and the company settings when they were asked for.
    // The download lists and the deletion lists are emptied.
    Tvysledek_prevzeti Prevzit(const Tjson& dokument, Tstav_synchronizace& stav);

    // The account settings of the download document, when they were asked for: the informal address and its
    // change time, written to "account settings.ini". False when there were none or they could not be taken.
    bool Prevzit_nastaveni_uctu(const Tjson& dokument, Tstav_synchronizace& stav);

    // A fetched logo ("logo") or signature ("signature"): stored under the extension its content type names
    // ("png", "jpg", "gif", "bmp"; any other type is refused), stamped with the server's time; then the previous
    // picture and the removal marker go. The path, or the reason in the state's log and an empty text.
    QString Ulozit_obrazek(const QString& zaklad, const QByteArray& typ_obsahu, const QByteArray& obsah, TDatum cas,
                           Tstav_synchronizace& stav);
    // The local picture the server removed is removed here as the user would remove it.
    void Smazat_obrazky(const Tstav_synchronizace& stav);

private:
    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tpartneri_firem& m_partneri;
    Tslozka_firmy& m_slozka;
};

// The picture extension for a content type ("image/jpeg; charset=x" gives "jpg"); empty for any other type.
QString pripona_obrazku(const QByteArray& typ_obsahu);

} // namespace kal
