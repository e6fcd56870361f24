#pragma once

#include "EditorTestData.h"
#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "storage/PartneriFirem.h"
#include "workflow/EditorFaktury.h"

#include <gtest/gtest.h>

#include <memory>

namespace kal::test {

// The invoice editor of the prepared company with a new outgoing standard invoice; invoices are kept in memory.
class TestEditoru : public ::testing::Test {
protected:
    void SetUp() override {
        pripravit_kontext(k, data.cesta());
        partneri = std::make_unique<Tpartneri_firem>(k, u, &doklady);
        editor = std::make_unique<Teditor_faktury>(k, u, *partneri, doklady);
        editor->Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    }

    // A partner, one filled row: what a user types for the simplest invoice.
    void vyplnit(const QString& popis = QStringLiteral("Práce"), const QString& cena = QStringLiteral("100")) {
        editor->Vybrat_partnera(k.partneri.front());
        editor->Nastavit_polozku(0, Tpole_polozky::popis, popis);
        editor->Nastavit_polozku(0, Tpole_polozky::jednotkova_cena, cena);
    }

    const Tstav_editoru& s() const { return editor->stav(); }

    TempData data;
    Tkontext k;
    ScriptedUzivatel u;
    TDoklady_v_pameti doklady;
    std::unique_ptr<Tpartneri_firem> partneri;
    std::unique_ptr<Teditor_faktury> editor;
};

} // namespace kal::test
