#pragma once

#include "EditorTestData.h"
#include "ScriptedUzivatel.h"
#include "TempData.h"

#include "output/Pisma.h"
#include "storage/PartneriFirem.h"
#include "workflow/pages/StrankaFaktura.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kal::test {

// The invoice page of the prepared company, shown, with a new outgoing standard invoice; invoices are kept in
// memory. pripojit() connects what a test needs before the page is cleared.
class TestStrankyFaktury : public ::testing::Test {
protected:
    void SetUp() override {
        pripravit_kontext(k, data.cesta());
        ASSERT_EQ(Nacist_pisma(k.slozka_programu), QString());
        partneri = std::make_unique<Tpartneri_firem>(k, u, &doklady);
        stranka = std::make_unique<TStranka_faktura>(k, u, *partneri, doklady);
        pripojit();
        stranka->editor().Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
        stranka->resize(1200, 800);
        stranka->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(stranka.get()));
    }

    virtual void pripojit() {}

    TempData data;
    Tkontext k;
    ScriptedUzivatel u;
    TDoklady_v_pameti doklady;
    std::unique_ptr<Tpartneri_firem> partneri;
    std::unique_ptr<TStranka_faktura> stranka;
};

} // namespace kal::test
