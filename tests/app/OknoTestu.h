#pragma once

// What the whole-window tests share: one application object, the outside services a window reaches by itself
// served from 127.0.0.1, and a window opened on a data folder with one own company.

#include "model/Kontext.h"

#include "ScriptedUzivatel.h"
#include "TempData.h"

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <memory>

namespace httplib {
class Server;
}

namespace kal {
class THlavni_okno;
}

namespace kal::test {

// Never destroyed: Qt's own statics (the test input devices) must outlive it at exit.
QApplication& aplikace();

// Today's exchange-rate file, which every company opened asks for.
void pridat_kurzy(httplib::Server& server);

// The "settings.ini" lines that send the rate download and the VAT-payer register to the address.
QByteArray nastaveni_sluzeb(const QString& adresa);

// Writes `nastaveni` as "settings.ini" and the own company Alfa (CZ12345678, a VAT payer), loads the reference
// data, creates the window with its company machinery, shows it and lets its first idle moment open the company.
std::unique_ptr<THlavni_okno> otevrit_okno(const TempData& d, Tkontext& k, ScriptedUzivatel& u,
                                           const QByteArray& nastaveni);

} // namespace kal::test
