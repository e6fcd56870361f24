#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;

namespace kal {

class TSynchronizace;
class Tkontext;

// The synchronisation account on the settings page: "Email:", "Heslo:" and "Synchronizovat". The e-mail and
// the password digest go straight into the global settings, which the program saves; the password itself is
// never kept.
class TSkupina_synchronizace final : public QGroupBox {
    Q_OBJECT
public:
    TSkupina_synchronizace(Tkontext& kontext, TSynchronizace& synchronizace, QWidget* parent = nullptr);

    // Shows the stored e-mail; the password field starts empty whether or not a digest is stored.
    void nacist();
    void obnovit();

Q_SIGNALS:
    void zmeneno();

private:
    void heslo_odmitnuto();

    Tkontext& m_kontext;
    TSynchronizace& m_synchronizace;
    QLineEdit* m_email;
    QLineEdit* m_heslo;
    QPushButton* m_synchronizovat;
};

} // namespace kal
