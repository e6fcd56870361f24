/*
 * Implements the send command by plugging a console dialog into the program's own invoice send
 * (Todeslani_faktur). TKonzolova_okna answers the dialog's two questions: the SMTP password, read
 * from standard input, and the form, adjusted from the options and checked before sending.
 * Odeslat_z_prikazu finds the outgoing invoice, starts the send in invoice or reminder mode, and
 * counts it as done only when the fakturaOdeslana signal fired.
 */
#include "PrikazOdeslani.h"

#include "Prikazy.h"

#include "workflow/OdeslaniFaktur.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace kal {

namespace {

// The send dialog without a window: the form is taken as the templates fill it, with the address and the
// reminder given on the command line; the password is read from the terminal without echo (or from a pipe).
class TKonzolova_okna final : public Tokna_odeslani {
public:
    TKonzolova_okna(const Tvolby_odeslani& volby, QTextStream& err) : m_volby(volby), m_err(err) {}

    // The prompt goes to err so stdout stays clean. Echo is switched off only when stdin is a
    // terminal whose attributes could be read, and the same saved attributes are restored after
    // the line.
    std::optional<QString> Zadat_heslo() override {
        m_err << QStringLiteral("Heslo na SMTP server pro odeslání emailu: ") << Qt::flush;
        termios puvodni{};
        const bool terminal = ::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &puvodni) == 0;
        if (terminal) {
            termios bez_ozveny = puvodni;
            bez_ozveny.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSANOW, &bez_ozveny);
        }
        QFile vstup;
        QByteArray radek;
        if (vstup.open(stdin, QIODevice::ReadOnly))
            radek = vstup.readLine();
        if (terminal) {
            ::tcsetattr(STDIN_FILENO, TCSANOW, &puvodni);
            m_err << u'\n' << Qt::flush;
        }
        // Strips every trailing CR and LF, so "abc\r\n" becomes "abc". A line that ends up empty
        // gives no password.
        while (radek.endsWith('\n') || radek.endsWith('\r'))
            radek.chop(1);
        if (radek.isEmpty())
            return std::nullopt;
        return QString::fromUtf8(radek);
    }

    // With --reminder, the template with exactly that number of days that is not empty supplies
    // the subject and body. --to then replaces the address. Each refusal writes its reason to err
    // and returns false.
    bool Upravit(Tformular_odeslani& f) override {
        if (m_volby.upominka) {
            const auto it = std::find_if(f.sablony.begin(), f.sablony.end(), [&](const Tsablona_upominky& s) {
                return !s.prazdna && s.pocet_dni == *m_volby.upominka;
            });
            if (it == f.sablony.end()) {
                m_err << QStringLiteral("Partner ani firma nemají upomínku na %1 dní.").arg(*m_volby.upominka) << u'\n';
                return false;
            }
            f.predmet = it->text.predmet;
            f.telo = it->text.telo;
        }
        if (!m_volby.komu.isEmpty())
            f.email = m_volby.komu;
        if (f.email.trimmed().isEmpty()) {
            m_err << QStringLiteral("Partner faktury nemá e-mail; zadej adresu volbou --to.") << u'\n';
            return false;
        }
        // Lze_odeslat checks both address and subject. The message picks the subject when it is
        // blank and otherwise blames the address.
        if (!Lze_odeslat(f.email, f.predmet)) {
            m_err << (f.predmet.trimmed().isEmpty() ? QStringLiteral("Šablona dává prázdný předmět.")
                                                    : QStringLiteral("„%1“ není platná e-mailová adresa.").arg(f.email))
                  << u'\n';
            return false;
        }
        m_err << QStringLiteral("Odesílám „%1“ na %2…").arg(f.predmet, f.email) << u'\n' << Qt::flush;
        return true;
    }

private:
    const Tvolby_odeslani& m_volby;
    QTextStream& m_err;
};

} // namespace

// The invoice is looked up only among outgoing invoices.
int Odeslat_z_prikazu(Tkontext& kontext, Uzivatel& uzivatel, Tdoklady_firmy& doklady, const Tvolby_odeslani& v,
                      QTextStream& err) {
    const Pfaktura f = kontext.faktura(Tsmer::odchozi, v.faktura);
    if (!f) {
        err << QStringLiteral("Odchozí faktura %1 ve firmě %2 není.").arg(v.faktura, kontext.otevrena_firma) << u'\n';
        return kSelhalo;
    }
    TKonzolova_okna okna(v, err);
    Todeslani_faktur odeslani(kontext, uzivatel, okna, &doklady);
    bool odeslano = false;
    // The flag is read right after Aktivovat returns, so only a signal emitted during that call
    // counts as success.
    QObject::connect(&odeslani, &Todeslani_faktur::fakturaOdeslana, &odeslani, [&] { odeslano = true; });
    odeslani.Aktivovat(f, v.upominka ? Todeslani_faktur::Rezim::upominka : Todeslani_faktur::Rezim::faktura);
    return odeslano ? kHotovo : kSelhalo;
}

} // namespace kal
