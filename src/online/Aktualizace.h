#pragma once

#include "ServeryAktualizace.h"
#include "UlohaSite.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace kal {

// What our server's version file says: the newest version and the SHA-256 of its program file.
struct Tnova_verze {
    QString verze;
    QByteArray sha256; // 32 bytes; empty when the file names none
};

namespace aktualizace {

inline const QString kCestaVerze = QStringLiteral("/verze/kalamarnik.txt");
// The service's own path, the same for every platform the program runs on.
inline const QString kCestaProgramu = QStringLiteral("/aktualizace/kalamarnik.exe");
inline const QString kNazevOkna = QStringLiteral("Aktualizace");

// The version file: the version number on the first line and the program's SHA-256 in hexadecimal on the
// second. nullopt when the first line is no number.
std::optional<Tnova_verze> precist_verzi(const QByteArray& soubor);

// Versions are the build date yymmdd and a build digit (a version of six digits is build 0). Negative, zero
// or positive as a is older than, equal to or newer than b; a text that is no version counts as oldest.
int porovnat_verze(const QString& a, const QString& b);

// An installation the system's package manager keeps (the program under /usr): it is told about a newer
// version, never replaced by one.
bool spravovano_systemem(const QString& spustitelny);

// The window caption while the new version downloads.
QString titulek_prubehu(qint64 prijato, qint64 celkem);
inline const QString kTitulekStazeno =
    QStringLiteral("Kalamarnik (nová verze je stažena... stačí program restartovat)");
inline const QString kTitulek = QStringLiteral("Kalamarnik");

} // namespace aktualizace

// The version check: asks our server for the newest version, switching hosts on every failure; after four
// failed retries the user is asked whether to try again.
class Tkontrola_verze final : public TUloha_site {
public:
    enum class Stav { novejsi = 0, aktualni = 1, selhalo = 2, nezjisteno = 3 };

    Tkontrola_verze(QString verze_programu, Tservery_aktualizace servery, Uzivatel& uzivatel, int spojeni_ms = 500);

    // On the user-interface thread at the end: the state, the newer version when there is one, and the host
    // index the check ended with (the update starts there).
    std::function<void(Stav, const std::optional<Tnova_verze>&, int index)> hotovo;

    void spustit() override;
    Stav stav() const { return m_stav; }
    const std::optional<Tnova_verze>& nova() const { return m_nova; }

private:
    QString m_verze;
    Tservery_aktualizace m_servery;
    int m_spojeni_ms;
    Stav m_stav = Stav::nezjisteno;
    std::optional<Tnova_verze> m_nova;
};

// The update download (`Taktualizace`): fetches the new program, checks that the whole file arrived and that
// it is the file the version file names (its SHA-256), and only then writes it where the swap at exit takes
// it from. A file that does not match is deleted and the user told.
class Taktualizace final : public TUloha_site {
public:
    struct Tlimity {
        int spojeni_ms = 5000;
        int cteni_ms = 360000;
    };

    Taktualizace(Tnova_verze verze, Tservery_aktualizace servery, QString cil, Uzivatel& uzivatel, Tlimity limity);
    Taktualizace(Tnova_verze verze, Tservery_aktualizace servery, QString cil, Uzivatel& uzivatel)
        : Taktualizace(std::move(verze), std::move(servery), std::move(cil), uzivatel, Tlimity{}) {}

    // Hand-overs on the user-interface thread: the window caption, whether the program is closing (a failure
    // then gives up silently), and the end (true when the file is in place).
    std::function<void(const QString&)> titulek;
    std::function<bool()> konci;
    std::function<void(bool stazeno)> hotovo;

    void spustit() override;
    bool stazeno() const { return m_stazeno; }

private:
    enum class Pokus { ok, selhal, podvrh };
    Pokus pokus(THttp_klient& klient);

    Tnova_verze m_verze;
    Tservery_aktualizace m_servery;
    QString m_cil;
    Tlimity m_limity;
    int m_procenta = -1;
    bool m_stazeno = false;
};

} // namespace kal
