#pragma once

#include "online/Formular.h"
#include "online/Statistiky.h"
#include "online/UlohaSite.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kal {

class TSynchronizace;

// What the three workers of a run share: the sender's values taken when the worker was made (on the
// user-interface thread), the form fields, the login and the requests with their retry procedure.
class Tuloha_synchronizace : public TUloha_site {
public:
    explicit Tuloha_synchronizace(TSynchronizace& s);

protected:
    // The form of the listed fields, in that order: "email", "heslo", "firma", "pocitac", "pocitac_ID".
    TFormular formular(std::initializer_list<const char*> pole) const;
    void pridat(TFormular& f, const char* pole) const;
    // Logs in with the worker's form; true when the account may synchronise the open company.
    bool Prihlaseni(const TFormular& f);
    // Sends the form with the run's retry procedure; nullopt when the user gave up.
    std::optional<THttp_odpoved> poslat(const char* cesta, const TFormular& f, const QString& konec_textu);
    // The end of the run, on the user-interface thread.
    void konec(bool po_stazeni);

    // The retry question's tails of the upload (also the login's) and of the downloads.
    static const QString kOdeslat;
    static const QString kStahnout;

    TSynchronizace& m_s;
    Todesilatel m_kdo;
};

} // namespace kal
