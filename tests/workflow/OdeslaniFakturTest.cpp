/*
 * Tests sending invoices and reminders through Todeslani_faktur. The Odeslani fixture builds the
 * context with pripravit_kontext and checks that Nacist_pisma reports no error. It gives the
 * partner two addresses, sets subject and body templates, and sets SMTP settings with a stored
 * password and a copy address. It then links the sender to TDoklady_v_pameti and the scripted
 * Skriptovana_okna. Tests that really send start TestovaciSMTP with the suite's shared
 * certificates and point ports 465 and 587 at it through presmerovani. Tests that only look at the
 * offered forms leave okna.odeslat false. Each invoice reported by fakturaOdeslana is collected in
 * odeslane.
 */
#include "EditorTestData.h"

#include "ScriptedUzivatel.h"
#include "SmtpServer.h"
#include "TempData.h"

#include "mail/ZpravaEmailu.h"
#include "output/Pisma.h"
#include "output/SouboryPDF.h"
#include "storage/PartneriFirem.h"
#include "workflow/EditorFaktury.h"
#include "workflow/OdeslaniFaktur.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace kal;
using namespace kal::test;

namespace {

// The same login and password go to the client settings and to the server options, so
// authentication succeeds only with this pair.
const QString kLogin = QStringLiteral("ucetni@mojefirma.cz");
const QString kHeslo = QStringLiteral("heslo-na-smtp");

// The windows of sending, scripted: the password typed (or none), whether "Odeslat" is pressed, and what was
// shown.
class Skriptovana_okna final : public Tokna_odeslani {
public:
    // Each Zadat_heslo call takes one queued answer. A std::nullopt answer, or an empty queue,
    // counts as a cancelled prompt.
    std::deque<std::optional<QString>> hesla;
    bool odeslat = true;
    QString jiny_email; // typed over the proposed recipient when set
    int dotazu_na_heslo = 0;
    std::vector<Tformular_odeslani> formulare;

    std::optional<QString> Zadat_heslo() override {
        ++dotazu_na_heslo;
        if (hesla.empty())
            return std::nullopt;
        auto h = hesla.front();
        hesla.pop_front();
        return h;
    }
    // The form is recorded as proposed, before jiny_email replaces the recipient. The return value
    // decides whether the sender goes on to send.
    bool Upravit(Tformular_odeslani& f) override {
        formulare.push_back(f);
        if (!jiny_email.isEmpty())
            f.email = jiny_email;
        return odeslat;
    }
};

class Odeslani : public ::testing::Test {
protected:
    // Certificates are made once per suite and shared by all tests. SetUp asserts that they are
    // valid before each test.
    static void SetUpTestSuite() { certifikaty = new TestovaciCertifikaty; }
    static void TearDownTestSuite() {
        delete certifikaty;
        certifikaty = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(certifikaty->platne());
        pripravit_kontext(k, data.cesta());
        ASSERT_EQ(Nacist_pisma(k.slozka_programu), QString());
        partner = k.partneri.front();
        partner->email = QStringLiteral("jana@odberatel.cz, petr@odberatel.cz");
        // With the fixture invoice, the subject renders as 'faktura č. 2024007 – Práce za březen'
        // and {cena} as '1 210,00 Kč': 2 × 500 without tax plus 21 % is 1 210.
        k.nastaveni.odchozi_doklad = {QStringLiteral("{doklad} č. {cislo} – {popis}"),
                                      QStringLiteral("Dobrý den,\nposíláme {doklad-4pad} {cislo} na {cena}.\n{jmeno}"),
                                      false};
        k.globalni.name = QStringLiteral("Žofie Dvořáková");
        k.globalni.smtp_address = QStringLiteral("localhost");
        k.globalni.smtp_login = kLogin;
        k.globalni.smtp_password_is_used = true;
        k.globalni.smtp_password = kHeslo;
        k.globalni.smtp_CA_file = certifikaty->ca();
        k.globalni.smtp_send_copy_to = QStringLiteral("archiv@mojefirma.cz");
        // The sender is built only after the context is complete, and it gets the store by
        // pointer.
        odeslani = std::make_unique<Todeslani_faktur>(k, u, okna, &doklady);
        QObject::connect(odeslani.get(), &Todeslani_faktur::fakturaOdeslana, odeslani.get(),
                         [this](const Pfaktura& f) { odeslane.push_back(f); });
    }

    // The invoice is also added to k.faktury, so batch runs over the context's list see it.
    // splatnost_za_dni sets the due date from today; a negative value means already overdue.
    Pfaktura faktura(const QString& cislo, int splatnost_za_dni = 14) {
        auto f = Vytvorit_fakturu(Ttyp_dokladu::bezna);
        f->smer = Tsmer::odchozi;
        f->cislo = cislo;
        f->popis = QStringLiteral("Práce za březen");
        f->dodavatel = k.moje_firma;
        f->partner = partner;
        f->odberatel = *partner->firma;
        f->mena = k.meny.front();
        f->datum_vystaveni = dnes();
        f->DUZP = dnes();
        f->datum_splatnosti = dnes() + splatnost_za_dni;
        f->forma_uhrady = QStringLiteral("bank transfer");
        f->Pridat_polozku({QStringLiteral("Programování"), 2, QStringLiteral("h"),
                           *Money::zTextu(QStringLiteral("500"), u'.'), *Money::zTextu(QStringLiteral("21"), u'.'),
                           Ttyp_ceny::bez_dane, Ttyp_polozky::standardni});
        k.faktury.push_back(f);
        return f;
    }

    TestovaciSMTP::Volby volby() const {
        TestovaciSMTP::Volby v;
        v.certifikat = certifikaty->certifikat();
        v.klic = certifikaty->klic();
        v.login = kLogin;
        v.heslo = kHeslo;
        return v;
    }

    void presmerovat(int port465, int port587 = 0) {
        odeslani->presmerovani = {QStringLiteral("localhost:465:127.0.0.1:%1").arg(port465)};
        if (port587)
            odeslani->presmerovani.push_back(QStringLiteral("localhost:587:127.0.0.1:%1").arg(port587));
    }

    static inline TestovaciCertifikaty* certifikaty = nullptr;
    TempData data;
    Tkontext k;
    ScriptedUzivatel u;
    TDoklady_v_pameti doklady;
    Skriptovana_okna okna;
    std::shared_ptr<Tpartner> partner;
    std::unique_ptr<Todeslani_faktur> odeslani;
    std::vector<Pfaktura> odeslane;
};

} // namespace

// In these cases Lze_odeslat needs a subject that is not blank and a comma-separated list of
// addresses whose domain ends in a dot and at least two letters. A trailing comma, a missing dot
// or a one-letter ending fails.
TEST(OdeslaniFaktur, SendButtonFollowsTheRecipientListAndTheSubject) {
    const struct {
        const char* email;
        const char* predmet;
        bool povoleno;
    } pripady[] = {
        {"jana@firma.cz", "Faktura", true},     {"jana@firma.co", "Faktura", true},
        {"jana@firma.online", "Faktura", true}, {"jana@firma.cz, petr@firma.cz", "Faktura", true},
        {"jana@firma", "Faktura", false},       {"jana@firma.c", "Faktura", false},
        {"jana@firma.cz,", "Faktura", false},   {"jana@firma.cz", "", false},
        {"jana@firma.cz", "   ", false},        {"", "Faktura", false},
    };
    for (const auto& p : pripady)
        EXPECT_EQ(Lze_odeslat(QString::fromUtf8(p.email), QString::fromUtf8(p.predmet)), p.povoleno)
            << p.email << " / " << p.predmet;
}

TEST_F(Odeslani, InvoiceGoesOutWithItsPdfAndIsMarkedSent) {
    TestovaciSMTP server(volby());
    ASSERT_NE(server.port(), 0) << server.chyby().toStdString();
    presmerovat(server.port());
    const Pfaktura f = faktura(QStringLiteral("2024007"));
    // The mark is set first to show that a successful send clears it.
    f->automaticky_odeslat = true;

    EXPECT_TRUE(odeslani->Odeslat_fakturu(f));
    ASSERT_EQ(okna.formulare.size(), 1U);
    const Tformular_odeslani& form = okna.formulare.front();
    EXPECT_EQ(form.nazev_okna, QStringLiteral("Odeslání faktury"));
    EXPECT_EQ(form.email, partner->email);
    EXPECT_EQ(form.predmet, QStringLiteral("faktura č. 2024007 – Práce za březen"));
    EXPECT_TRUE(form.telo.startsWith(QStringLiteral("Dobrý den,\nposíláme fakturu 2024007 na 1 210,00 Kč.")))
        << form.telo.toStdString();
    EXPECT_TRUE(form.sablony.empty());
    // The stored password is used, so the password window is never opened.
    EXPECT_EQ(okna.dotazu_na_heslo, 0); // the stored password

    EXPECT_EQ(u.posledni_text(), QStringLiteral("Email byl odeslán."));
    EXPECT_TRUE(f->odeslana);
    EXPECT_EQ(f->datum_odeslani, dnes());
    EXPECT_FALSE(f->automaticky_odeslat);
    const Pfaktura zapsana = doklady.zapsana(Tsmer::odchozi, QStringLiteral("2024007"));
    ASSERT_TRUE(zapsana);
    EXPECT_TRUE(zapsana->odeslana);
    EXPECT_EQ(odeslane, std::vector<Pfaktura>{f});

    const auto zpravy = server.zpravy();
    ASSERT_EQ(zpravy.size(), 1);
    const QJsonObject m = zpravy.front();
    EXPECT_EQ(m.value(QStringLiteral("subject")).toString(), form.predmet);
    // Both partner addresses and then the copy address receive the message. The copy address
    // appears in no header, so it goes as a blind copy.
    EXPECT_EQ(m.value(QStringLiteral("rcpt_tos")).toArray(),
              QJsonArray({QStringLiteral("jana@odberatel.cz"), QStringLiteral("petr@odberatel.cz"),
                          QStringLiteral("archiv@mojefirma.cz")}));
    EXPECT_FALSE(QJsonDocument(m.value(QStringLiteral("headers")).toObject()).toJson().contains("archiv@"));
    const QJsonArray casti = m.value(QStringLiteral("parts")).toArray();
    // The attachment is the second part, and its base64 data must decode to the PDF file on disk
    // byte for byte.
    ASSERT_EQ(casti.size(), 2);
    EXPECT_EQ(casti[1].toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("faktura_2024007.pdf"));
    QFile pdf(Cesta_PDF_faktury(k, Tsmer::odchozi, QStringLiteral("2024007")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray obsah = pdf.readAll();
    EXPECT_TRUE(obsah.startsWith("%PDF"));
    EXPECT_EQ(QByteArray::fromBase64(casti[1].toObject().value(QStringLiteral("data")).toString().toLatin1()), obsah);
}

TEST_F(Odeslani, ServerRefusingEveryConnectionLeavesTheInvoiceUnsent) {
    Odmitajici_port s465;
    Odmitajici_port s587;
    // Both ports refuse connections. The sender records 10 attempts, which must match the
    // connections counted on the two ports together.
    presmerovat(s465.port(), s587.port());
    const Pfaktura f = faktura(QStringLiteral("2024008"));
    // It still returns true: a failed send does not end a batch. Nothing is written, marked or
    // signalled.
    EXPECT_TRUE(odeslani->Odeslat_fakturu(f));
    ASSERT_TRUE(odeslani->posledni_vysledek());
    EXPECT_EQ(odeslani->posledni_vysledek()->pokusy.size(), 10U);
    EXPECT_EQ(s465.spojeni() + s587.spojeni(), 10);
    EXPECT_TRUE(u.posledni_text().startsWith(QStringLiteral("Email se nepodařilo odeslat.")))
        << u.posledni_text().toStdString();
    EXPECT_EQ(u.zpravy().back().typ, Uzivatel::Typ::chyba);
    EXPECT_FALSE(f->odeslana);
    EXPECT_EQ(f->datum_odeslani, 0);
    EXPECT_TRUE(doklady.zapsane.isEmpty());
    EXPECT_TRUE(odeslane.empty());
}

TEST_F(Odeslani, UntrustedCertificateSaysSoAndSendsNothing) {
    TestovaciSMTP server(volby());
    ASSERT_NE(server.port(), 0) << server.chyby().toStdString();
    presmerovat(server.port());
    // Without the CA file, the test server's certificate cannot be verified. The message must
    // start with the certificate line and carry more detail after it, over 50 characters in all.
    k.globalni.smtp_CA_file.clear();
    const Pfaktura f = faktura(QStringLiteral("2024009"));
    EXPECT_TRUE(odeslani->Odeslat_fakturu(f));
    EXPECT_TRUE(u.posledni_text().startsWith(QStringLiteral("Certifikát poštovního serveru není důvěryhodný.\n")))
        << u.posledni_text().toStdString();
    EXPECT_GT(u.posledni_text().size(), 50);
    EXPECT_TRUE(server.zpravy().isEmpty());
    EXPECT_FALSE(f->odeslana);
}

TEST_F(Odeslani, WithoutServerTheUserIsToldAndTheBatchEnds) {
    k.globalni.smtp_address = QStringLiteral("  ");
    // A blank server setting returns false before any window opens, which ends a batch.
    EXPECT_FALSE(odeslani->Odeslat_fakturu(faktura(QStringLiteral("1"))));
    EXPECT_EQ(u.posledni_text(),
              QStringLiteral("Pro odeslání faktury musíš mít v nastavení vyplněný odchozí poštovní server."));
    EXPECT_TRUE(okna.formulare.empty());
}

TEST_F(Odeslani, PasswordIsAskedOnceAndCancellingEndsTheBatch) {
    k.globalni.smtp_password.clear();
    okna.odeslat = false;
    const Pfaktura f = faktura(QStringLiteral("1"));
    // The first call is cancelled and the second gets a confirmed empty password; both return
    // false with no form. The third gets a typed password and shows the form. The fourth asks
    // nothing, since the typed password is kept, so there are 3 asks and 2 forms for 4 calls.
    okna.hesla = {std::nullopt};
    EXPECT_FALSE(odeslani->Odeslat_fakturu(f));
    EXPECT_TRUE(okna.formulare.empty());
    okna.hesla = {QString()}; // confirmed empty
    EXPECT_FALSE(odeslani->Odeslat_fakturu(f));
    okna.hesla = {QStringLiteral("zadane")};
    EXPECT_TRUE(odeslani->Odeslat_fakturu(f)); // closed without sending still lets a batch go on
    EXPECT_TRUE(odeslani->Odeslat_fakturu(f));
    EXPECT_EQ(okna.dotazu_na_heslo, 3);
    EXPECT_EQ(okna.formulare.size(), 2U);
    EXPECT_FALSE(f->odeslana);
}

TEST_F(Odeslani, AutomaticSendingClearsTheMarkOfSentInvoicesAndOffersTheOthers) {
    okna.odeslat = false;
    const Pfaktura odeslana = faktura(QStringLiteral("1"));
    odeslana->odeslana = true;
    odeslana->automaticky_odeslat = true;
    const Pfaktura neoznacena = faktura(QStringLiteral("2"));
    const Pfaktura k_odeslani = faktura(QStringLiteral("3"));
    k_odeslani->automaticky_odeslat = true;
    // Invoice 1 is already sent, so its mark is cleared and no form appears. Invoice 2 has no mark
    // and is skipped. Invoice 3 is offered, and since odeslat is false it keeps its mark.
    EXPECT_TRUE(odeslani->Rozeslani_faktur());
    EXPECT_FALSE(odeslana->automaticky_odeslat);
    ASSERT_EQ(okna.formulare.size(), 1U);
    EXPECT_EQ(okna.formulare.front().predmet, QStringLiteral("faktura č. 3 – Práce za březen"));
    EXPECT_TRUE(k_odeslani->automaticky_odeslat); // not sent: offered again next time
    static_cast<void>(neoznacena);
}

TEST_F(Odeslani, RemindersDueTodayAreOfferedInListOrder) {
    okna.odeslat = false;
    // Each reminder fires when the due date plus pocet_dni is today: za3dny (3 − 3), dnes (0 + 0)
    // and po5dnech (−5 + 5). za4dny matches none of −3, 0 or 5. The paid, incoming and already
    // reminded invoices are also left out.
    for (int d : {-3, 0, 5}) {
        auto u = std::make_shared<Tupominka>();
        u->pocet_dni = d;
        u->predmet = QStringLiteral("Upomínka {cislo} (%1)").arg(d);
        partner->upominky.push_back(u);
    }
    faktura(QStringLiteral("za3dny"), 3);
    faktura(QStringLiteral("za4dny"), 4);
    faktura(QStringLiteral("dnes"), 0);
    faktura(QStringLiteral("zaplacena"), 0)->zaplacena = QStringLiteral("1");
    faktura(QStringLiteral("prichozi"), 0)->smer = Tsmer::prichozi;
    const Pfaktura upomenuta = faktura(QStringLiteral("upomenuta"), 0);
    upomenuta->upomenuta = true;
    upomenuta->datum_upomenuti = dnes();
    faktura(QStringLiteral("po5dnech"), -5)->popis.clear();

    EXPECT_TRUE(odeslani->Rozeslani_upominek(dnes()));
    std::vector<QString> nazvy;
    std::vector<QString> predmety;
    for (const auto& f : okna.formulare) {
        nazvy.push_back(f.nazev_okna);
        predmety.push_back(f.predmet);
        EXPECT_TRUE(f.sablony.empty());
    }
    // With popis cleared, the title of po5dnech shows the item text instead.
    EXPECT_EQ(nazvy, (std::vector<QString>{QStringLiteral("Upomenutí faktury za3dny (Práce za březen)"),
                                           QStringLiteral("Upomenutí faktury dnes (Práce za březen)"),
                                           QStringLiteral("Upomenutí faktury po5dnech (Programování)")}));
    EXPECT_EQ(predmety,
              (std::vector<QString>{QStringLiteral("Upomínka za3dny (-3)"), QStringLiteral("Upomínka dnes (0)"),
                                    QStringLiteral("Upomínka po5dnech (5)")}));

    // A cancelled password prompt ends the run at the first reminder.
    okna.formulare.clear();
    // With the stored password cleared and no queued answer, the first prompt counts as cancelled
    // and the run stops with false.
    k.globalni.smtp_password.clear();
    EXPECT_FALSE(odeslani->Rozeslani_upominek(dnes()));
    EXPECT_EQ(okna.dotazu_na_heslo, 1);
    EXPECT_TRUE(okna.formulare.empty());
}

TEST_F(Odeslani, ManualReminderOffersTheTemplatesAndMarksTheInvoiceReminded) {
    TestovaciSMTP server(volby());
    ASSERT_NE(server.port(), 0) << server.chyby().toStdString();
    presmerovat(server.port());
    auto obecna = std::make_shared<Tupominka>();
    obecna->pocet_dni = 7;
    obecna->predmet = QStringLiteral("Připomínáme {doklad-4pad} {cislo}");
    obecna->telo = QStringLiteral("Splatnost uplynula.");
    k.nastaveni.upominky = {obecna};
    const Pfaktura f = faktura(QStringLiteral("2024010"), -7);
    okna.jiny_email = QStringLiteral("uctarna@odberatel.cz");

    // The forms offer two templates with the second chosen. jiny_email replaces the partner's
    // addresses, so only it and the copy address receive the message. The invoice is marked
    // reminded today but not sent.
    EXPECT_TRUE(odeslani->Aktivovat(f, Todeslani_faktur::Rezim::upominka));
    ASSERT_EQ(okna.formulare.size(), 1U);
    const Tformular_odeslani& form = okna.formulare.front();
    EXPECT_EQ(form.nazev_okna, QStringLiteral("Upomenutí faktury"));
    ASSERT_EQ(form.sablony.size(), 2U);
    EXPECT_EQ(form.vybrana_sablona, 1);
    EXPECT_EQ(form.predmet, QStringLiteral("Připomínáme fakturu 2024010"));
    EXPECT_EQ(u.posledni_text(), QStringLiteral("Email byl odeslán."));
    EXPECT_TRUE(f->upomenuta);
    EXPECT_EQ(f->datum_upomenuti, dnes());
    EXPECT_FALSE(f->odeslana);
    const auto zpravy = server.zpravy();
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_EQ(zpravy.front().value(QStringLiteral("rcpt_tos")).toArray(),
              QJsonArray({QStringLiteral("uctarna@odberatel.cz"), QStringLiteral("archiv@mojefirma.cz")}));
}

TEST_F(Odeslani, EditorSavesANewInvoiceFirstThenSendsIt) {
    TestovaciSMTP server(volby());
    ASSERT_NE(server.port(), 0) << server.chyby().toStdString();
    presmerovat(server.port());
    Tpartneri_firem partneri(k, u, &doklady);
    Teditor_faktury editor(k, u, partneri, doklady);
    // A new outgoing invoice with one row of 2 × 1500. While it is unsaved, the button offers
    // saving and sending.
    editor.Vymazat(Tsmer::odchozi, Ttyp_dokladu::bezna, false);
    editor.Vybrat_partnera(partner);
    editor.Nastavit_polozku(0, Tpole_polozky::popis, QStringLiteral("Konzultace"));
    editor.Nastavit_polozku(0, Tpole_polozky::pocet, QStringLiteral("2"));
    editor.Nastavit_polozku(0, Tpole_polozky::jednotkova_cena, QStringLiteral("1500"));
    EXPECT_EQ(editor.text_ulozit_a_odeslat(), QStringLiteral("Uložit a odeslat"));

    // The invoice is saved through doklady before it is sent, and the stored copy must also carry
    // the sent mark. Afterwards the button offers only sending.
    EXPECT_TRUE(odeslani->Ulozit_a_odeslat(editor));
    const Pfaktura f = editor.upravovana();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->odeslana);
    EXPECT_EQ(server.zpravy().size(), 1);
    const Pfaktura zapsana = doklady.zapsana(Tsmer::odchozi, f->cislo);
    ASSERT_TRUE(zapsana);
    EXPECT_TRUE(zapsana->odeslana);
    EXPECT_EQ(editor.text_ulozit_a_odeslat(), QStringLiteral("Odeslat"));

    // Unchanged: sent again without saving; a save that fails sends nothing.
    const int zapisu = static_cast<int>(doklady.zapsane.size());
    EXPECT_TRUE(odeslani->Ulozit_a_odeslat(editor));
    EXPECT_EQ(server.zpravy().size(), 2);
    // The count of keys stays the same, so no new write happened.
    EXPECT_EQ(doklady.zapsane.size(), zapisu);
    // Changing a row makes the next call save again, and selhat makes that save fail.
    editor.Nastavit_polozku(0, Tpole_polozky::pocet, QStringLiteral("3"));
    doklady.selhat = true;
    EXPECT_FALSE(odeslani->Ulozit_a_odeslat(editor));
    EXPECT_EQ(server.zpravy().size(), 2);
}

TEST_F(Odeslani, PasswordTypedWrongIsAskedForAgain) {
    TestovaciSMTP server(volby());
    ASSERT_NE(server.port(), 0) << server.chyby().toStdString();
    presmerovat(server.port());
    k.globalni.smtp_password.clear();
    const Pfaktura f = faktura(QStringLiteral("2024011"));
    // The wrong password fails at the server, yet the call returns true. The next call asks again
    // and the right password goes through: 2 asks and one delivered message.
    okna.hesla = {QStringLiteral("spatne"), kHeslo};
    EXPECT_TRUE(odeslani->Odeslat_fakturu(f));
    EXPECT_TRUE(u.posledni_text().startsWith(QStringLiteral("Email se nepodařilo odeslat.")))
        << u.posledni_text().toStdString();
    EXPECT_FALSE(f->odeslana);
    EXPECT_TRUE(odeslani->Odeslat_fakturu(f));
    EXPECT_EQ(okna.dotazu_na_heslo, 2);
    EXPECT_EQ(u.posledni_text(), QStringLiteral("Email byl odeslán."));
    EXPECT_TRUE(f->odeslana);
    EXPECT_EQ(server.zpravy().size(), 1);
}
