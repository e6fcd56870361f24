#pragma once

#include "model/Firma.h"
#include "model/Partner.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kal {

class Tkontext;
class Uzivatel;

// The bank account dialog: a new own account of the open company, or the account of a partner. The number
// keeps to digits and one "-", the banks follow the chosen country, the API token is offered for banks whose
// BIC starts with "FIO". The dialog widget only mirrors this state.
class Teditor_uctu final : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxDelkaCisla = 17;
    static constexpr int kMaxDelkaTokenu = 64;
    static constexpr int kMinDelkaCisla = 6;

    Teditor_uctu(Tkontext& kontext, Uzivatel& uzivatel, QObject* parent = nullptr);

    // Opens for a new own account, or for the partner's account.
    void Aktivovat_vlastni();
    void Aktivovat_partnera(const std::shared_ptr<Tpartner>& partner);

    QString titulek() const;
    // The fixed country list and the chosen one.
    QStringList zeme() const;
    int zvolena_zeme() const { return m_zeme; }
    void zvolit_zemi(int index);
    // Banks of the chosen country, in bank-table order, as code + " - " + name.
    QStringList banky() const;
    int zvolena_banka() const { return m_banka; }
    void zvolit_banku(int index);

    QString cislo() const { return m_cislo; }
    // Keeps digits and the first "-" only, at most 17 characters. An account written with its bank code,
    // "19-2000145399/0800", is split: the number, and the bank of that code is chosen once it is complete.
    void nastavit_cislo(const QString& text);
    // What the number field shows: the number, and the "/" and bank code while they are typed.
    QString text_cisla() const { return m_lomitko ? m_cislo + u'/' + m_kod : m_cislo; }
    // Room in the field for the number, "/" and a four-digit bank code.
    static constexpr int kMaxDelkaTextu = kMaxDelkaCisla + 5;
    QString token() const { return m_token; }
    void nastavit_token(const QString& text);
    bool token_viditelny() const;

    bool Pridat_povoleno() const;
    // "Přidat": true when the account was stored and the dialog closes; false keeps it open.
    bool Pridat();

Q_SIGNALS:
    void zmeneno();
    // An own account was added (the settings page and the invoice editor refill their selectors).
    void pridan_vlastni_ucet(const std::shared_ptr<Tbankovni_ucet>& ucet);
    // The partner's account was set.
    void nastaven_ucet_partnera(const std::shared_ptr<Tpartner>& partner);

private:
    void vymazat();
    std::shared_ptr<Tbanka> banka() const;
    QString kod_zeme() const;

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    std::shared_ptr<Tpartner> m_partner; // null: an own account
    int m_zeme = 0;
    std::vector<std::shared_ptr<Tbanka>> m_banky;
    int m_banka = -1;
    QString m_cislo;
    bool m_lomitko = false;
    QString m_kod; // the bank code typed after "/"
    QString m_token;
};

} // namespace kal
