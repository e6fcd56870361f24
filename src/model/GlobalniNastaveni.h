#pragma once

#include "Datum.h"

#include <QString>

namespace kal {

// The global settings of the data folder ("settings.ini", "account settings.ini", "password.txt", "login.txt").
struct TGlobalni_nastaveni {
    // "Basic data"
    QString default_company;
    QString name;
    QString printer;
    bool automatically_save_PDF_to_the_selected_location = false;
    int the_opening_screen = 0;
    QString PDF_location;
    // "SMTP"
    QString smtp_address;
    QString smtp_login;
    bool smtp_password_is_used = false;
    QString smtp_password;
    QString smtp_send_copy_to;
    // An extra certificate authority file (PEM) for a company's own mail server, beside the system's.
    QString smtp_CA_file;
    // "account settings.ini": true addresses the user informally
    bool tykani = false;
    TDatum tykani_zmeneno = 0; // the file's modification time
    // "password.txt": digest of the application password, empty for none
    QString heslo_aplikace;
    // "login.txt"
    QString ucet_email;
    QString ucet_heslo; // digest
};

} // namespace kal
