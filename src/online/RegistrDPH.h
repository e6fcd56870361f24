#pragma once

#include "HttpKlient.h"

#include "model/AdresySluzeb.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <optional>

namespace kal {

// What the VAT-payer register says about one DIČ.
enum class Tstav_platce {
    spolehlivy,
    nespolehlivy,
    nenalezen,  // the register does not know the DIČ
    nezjisteno, // the register could not be asked, or its answer could not be read
};

// The register's word for it: "ANO" (unreliable), "NE", "nenalezen"; empty for nezjisteno.
QString text_stavu_platce(Tstav_platce stav);

namespace registr_DPH {

// The register's SOAP web service (the default) and its old web form, read as two pages.
inline const QString kCestaSOAP = QStringLiteral("/dpr/axis2/services/rozhraniCRPDPH.rozhraniCRPDPHSOAP");
inline const QString kCestaFormulare = QStringLiteral("/adistc/DphReg");
constexpr int kLimitMs = 5000;
// The web form refuses a second page sent too soon after the first.
constexpr int kPrestavkaFormulareMs = 1100;

// The DIČ as the register takes it: without its two-letter country prefix ("CZ12345678" gives "12345678").
QString cislo_DIC(const QString& DIC);

// The status request and the reading of its answer.
QByteArray zadost_SOAP(const QString& cislo);
Tstav_platce precist_SOAP(const QByteArray& odpoved);

// The web form: the send time and its hash from the first page (empty when the page lacks them), and the
// verdict from the second page (nenalezen when the page lacks the unreliable-payer line).
bool precist_cas_odeslani(const QByteArray& stranka, QString& cas, QString& otisk);
Tstav_platce precist_formular(const QByteArray& stranka);

// Asks the register the settings choose, once: no retry, no question. `prestavka_ms` is the pause between
// the web form's two pages.
Tstav_platce zjistit(const QString& DIC, const Tadresy_sluzeb& sluzby, const std::atomic_bool* zrusit = nullptr,
                     int prestavka_ms = kPrestavkaFormulareMs);

} // namespace registr_DPH

} // namespace kal
