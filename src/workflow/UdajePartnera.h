#pragma once

#include "model/Partner.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kal {

class Tkontext;
class Tpartneri_firem;
class Uzivatel;

// The partner page's panel beside the partner grid: what it shows of the selected partner and the rules of
// its fields. Every edit changes the Tpartner in memory at once; the pending-changes pass writes it. The
// panel widget binds to this class and keeps only the loading guard that stops showing from editing.
class Tudaje_partnera final : public QObject {
    Q_OBJECT

public:
    static constexpr int kMinDobaSplatnosti = 4;
    static constexpr int kMaxDobaSplatnosti = 60;
    enum class Stav_emailu { zadny, validni, nevalidni };

    Tudaje_partnera(Tkontext& kontext, Uzivatel& uzivatel, Tpartneri_firem& partneri, QObject* parent = nullptr);

    // The partner the invoice editor holds (null when none); such a partner cannot be removed.
    std::function<std::shared_ptr<Tpartner>()> partner_editoru;

    void vybrat(std::shared_ptr<Tpartner> partner) { m_partner = std::move(partner); }
    const std::shared_ptr<Tpartner>& partner() const { return m_partner; }

    QString nadpis() const;
    // The firm's address block with its country, as Czech documents print it, one line a row.
    QString adresa() const;
    // "IČ:" + line break + "DIČ:" with a DIČ, "IČ:" with only an IČ, nothing without an IČ; and the values.
    QString popisky_IC() const;
    QString hodnoty_IC() const;
    // No invoice or cash receipt refers to the partner, and the invoice editor does not hold it.
    bool lze_odebrat() const;

    // What the status label says of a typed address, without storing it.
    static Stav_emailu stav_emailu(const QString& text);
    static QString text_stavu(Stav_emailu stav);
    // "Email:" typed: an empty or valid address is stored, an invalid one leaves the stored address alone.
    Stav_emailu Zmenit_email(const QString& text);

    // The payment term and form shown: the company's defaults while the partner follows them.
    int doba_splatnosti() const;
    bool doba_splatnosti_obecna() const;
    int forma_uhrady() const;
    bool forma_uhrady_obecna() const;
    // A typed term or chosen form becomes the partner's own; ticking "Použít obecný" follows the company.
    void Zmenit_dobu_splatnosti(int dni);
    void Pouzit_obecnou_dobu(bool pouzit);
    void Zmenit_formu_uhrady(int forma);
    void Pouzit_obecnou_formu(bool pouzit);

    // Zobrazit_partneruv_bankovni_ucet: number/bank code (bank country), then IBAN and BIC when the bank has a
    // BIC. Empty without an account.
    QString text_uctu() const;
    bool ma_ucet() const;
    // "Smazat": the partner no longer has an account.
    void Smazat_ucet();
    // "Odebrat partnera": asks, then removes the partner (and its firm when no other company uses it).
    bool Odebrat_partnera();

Q_SIGNALS:
    // The partner record changed (its grid row shows it).
    void zmenen(const std::shared_ptr<Tpartner>& partner);
    void odebran(const std::shared_ptr<Tpartner>& partner);

private:
    void oznamit();

    Tkontext& m_kontext;
    Uzivatel& m_uzivatel;
    Tpartneri_firem& m_partneri;
    std::shared_ptr<Tpartner> m_partner;
};

} // namespace kal
