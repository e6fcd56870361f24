/*
 * Builds the shared sync fixture: copies the "ok" command-line data into a scratch folder, points
 * the context at it and at the program data, loads the reference data and opens the company.
 */
#include "SlozkaSynchronizace.h"

#include "storage/MojeFirmy.h"
#include "storage/ReferencniData.h"

#include <gtest/gtest.h>

namespace kal::test {

SlozkaSynchronizace::SlozkaSynchronizace() {
    data.kopirovat_fixture(QStringLiteral(KAL_CLI_DATA "/ok"));
    kontext.slozka_programu = QStringLiteral(KAL_PROGRAM_DATA "/");
    kontext.slozka_dat = data.cesta();
    EXPECT_TRUE(nacist_referencni_data(kontext).isEmpty());
    otevrit();
}

void SlozkaSynchronizace::otevrit(const QString& ID) {
    kontext.moje_firmy = nacist_moje_firmy(kontext.slozka_dat, kontext.jazyk(QStringLiteral("cs")).get()).firmy;
    Tchyby_souboru chyby;
    partneri.Nacist_firmy(chyby);
    EXPECT_TRUE(chyby.empty());
    chyby = slozka.Nacist_moji_firmu(ID);
    // gtest streams the message only on failure, so front() is reached only when the list is not
    // empty.
    EXPECT_TRUE(chyby.empty()) << chyby.front().text().toStdString();
}

} // namespace kal::test
