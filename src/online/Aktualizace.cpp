/*
 * Checks for and downloads a newer program version from the update hosts. Tkontrola_verze fetches
 * the version file and compares its number with the running program's. It hands the result,
 * together with the host index it ended at, to the user-interface thread. Taktualizace then
 * downloads the program, checks its length against a HEAD request and its SHA-256 against the
 * version file, and writes it to the target path. Both tasks switch host after a failed attempt
 * and ask the user before starting another round.
 */
#include "Aktualizace.h"

#include "platform/Soubory.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <utility>

namespace kal {

namespace aktualizace {

std::optional<Tnova_verze> precist_verzi(const QByteArray& soubor) {
    const QList<QByteArray> radky = soubor.split('\n');
    const QByteArray cislo = radky.value(0).trimmed();
    // The number is limited to 18 digits, so any accepted one fits in a qint64 for porovnat_verze.
    if (cislo.isEmpty() || cislo.size() > 18)
        return std::nullopt;
    for (char c : cislo)
        if (c < '0' || c > '9')
            return std::nullopt;
    Tnova_verze v;
    v.verze = QString::fromLatin1(cislo);
    const QByteArray hex = radky.value(1).trimmed().toLower();
    const QByteArray otisk = QByteArray::fromHex(hex);
    // fromHex skips characters that are not hex digits, so requiring the round trip to give back
    // the same text rejects a line that holds any. A rejected hash leaves sha256 empty, which the
    // download later treats as a mismatch.
    if (hex.size() == 64 && otisk.size() == 32 && otisk.toHex() == hex)
        v.sha256 = otisk;
    return v;
}

int porovnat_verze(const QString& a, const QString& b) {
    const auto cislo = [](const QString& v) -> qint64 {
        bool ok = false;
        const qint64 n = v.trimmed().toLongLong(&ok);
        if (!ok || n < 0)
            return -1;
        // yymmdd is build 0 of that day.
        return v.trimmed().size() == 6 ? n * 10 : n;
    };
    // "210315" becomes 2103150 while "2103152" stays as it is, so build 2 of the same day is
    // newer. A text that is no version becomes -1 and compares below any version.
    const qint64 x = cislo(a), y = cislo(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

bool spravovano_systemem(const QString& spustitelny) {
    // Only the absolute path's prefix is tested, so a relative path is first resolved against the
    // working directory.
    return QFileInfo(spustitelny).absoluteFilePath().startsWith(QStringLiteral("/usr/"));
}

QString titulek_prubehu(qint64 prijato, qint64 celkem) {
    // Capped at 100, and 0 while the total is unknown; for example, 512 of 2048 bytes gives 25.
    const qint64 p = celkem > 0 ? std::min<qint64>(100, prijato * 100 / celkem) : 0;
    return QStringLiteral("Kalamarnik (stahování nové verze: %1%)").arg(p);
}

} // namespace aktualizace

Tkontrola_verze::Tkontrola_verze(QString verze_programu, Tservery_aktualizace servery, Uzivatel& uzivatel,
                                 int spojeni_ms)
    : TUloha_site(uzivatel), m_verze(std::move(verze_programu)), m_servery(std::move(servery)),
      m_spojeni_ms(spojeni_ms) {}

void Tkontrola_verze::spustit() {
    // Each check starts at the first host, whatever host an earlier check ended at.
    m_servery.nastavit_index(0);
    int spojeni = m_spojeni_ms;
    auto klient = std::make_unique<THttp_klient>(spojeni, spojeni, priznak_zruseni());
    int citac = 0;
    for (;;) {
        // A cancelled check returns without calling hotovo.
        if (zruseno())
            return;
        THttp_pozadavek p;
        p.url = m_servery.adresa(aktualizace::kCestaVerze);
        p.certifikaty = m_servery.certifikaty();
        const THttp_odpoved o = klient->odeslat(p);
        if (o.ok(p)) {
            // A version file that is no number is a failed check, not a reason to ask.
            m_nova = aktualizace::precist_verzi(o.telo);
            if (!m_nova)
                m_stav = Stav::selhalo;
            else if (aktualizace::porovnat_verze(m_verze, m_nova->verze) < 0)
                m_stav = Stav::novejsi;
            else
                m_stav = Stav::aktualni;
            if (m_stav != Stav::novejsi)
                m_nova.reset();
            break;
        }
        if (zruseno())
            return;
        // citac runs from 0 to 3 before the question, so four retries follow the first attempt.
        // Each retry switches host and doubles the connect time-out (500 ms becomes 1000, 2000,
        // 4000 and 8000 ms), and the read time-out is twice the connect time-out.
        if (citac <= 3) {
            ++citac;
            m_servery.prepnout();
            spojeni *= 2;
            klient = std::make_unique<THttp_klient>(spojeni, 2 * spojeni, priznak_zruseni());
            continue;
        }
        if (!otazka(aktualizace::kNazevOkna,
                    QStringLiteral("Nepodařilo se zjistit novou verzi. Přeješ si to zkusit znovu?"))) {
            m_stav = Stav::selhalo;
            break;
        }
        // After the user says yes, the next round starts again with the original time-outs on the
        // current host.
        citac = 0;
        spojeni = m_spojeni_ms;
        klient = std::make_unique<THttp_klient>(spojeni, spojeni, priznak_zruseni());
    }
    predat([&] {
        if (hotovo)
            hotovo(m_stav, m_nova, m_servery.index());
    });
}

} // namespace kal

namespace kal {

Taktualizace::Taktualizace(Tnova_verze verze, Tservery_aktualizace servery, QString cil, Uzivatel& uzivatel,
                           Tlimity limity)
    : TUloha_site(uzivatel), m_verze(std::move(verze)), m_servery(std::move(servery)), m_cil(std::move(cil)),
      m_limity(limity) {}

Taktualizace::Pokus Taktualizace::pokus(THttp_klient& klient) {
    // Reset so that the progress callback reports this attempt's first percentage even when it
    // equals the last one from a previous attempt.
    m_procenta = -1;
    predat([&] {
        if (titulek)
            titulek(aktualizace::titulek_prubehu(0, 0));
    });
    THttp_pozadavek get;
    get.url = m_servery.adresa(aktualizace::kCestaProgramu);
    get.certifikaty = m_servery.certifikaty();
    // Without compression, the body's size is the file's size, which is what the HEAD answer's
    // length is compared with.
    get.komprese = false;
    THttp_odpoved o = klient.odeslat(get);
    if (!o.ok(get))
        return Pokus::selhal;
    THttp_pozadavek head = get;
    head.metoda = QByteArrayLiteral("HEAD");
    // The caption follows the program's bytes, not the empty answer to HEAD.
    const auto hlaseni = std::exchange(klient.prubeh, nullptr);
    const THttp_odpoved h = klient.odeslat(head);
    klient.prubeh = hlaseni;
    // An unknown length (-1), or a length that differs from the received bytes, means the download
    // was cut short.
    if (!h.ok(head) || h.delka < 0 || h.delka != o.telo.size())
        return Pokus::selhal;
    // The whole file arrived; whether it is ours only its hash tells.
    if (m_verze.sha256.isEmpty() || QCryptographicHash::hash(o.telo, QCryptographicHash::Sha256) != m_verze.sha256)
        return Pokus::podvrh;
    const auto z = zapsat_soubor(m_cil, o.telo);
    if (!z.ok())
        return Pokus::selhal;
    // Adds the owner's execute bit to whatever permissions the written file already has.
    QFile::setPermissions(m_cil, QFile::permissions(m_cil) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return Pokus::ok;
}

void Taktualizace::spustit() {
    const auto prubeh = [this](qint64 prijato, qint64 celkem) {
        // Only a change in the whole percentage reaches the user-interface thread, so a large
        // download does not flood it with captions.
        const int p = celkem > 0 ? static_cast<int>(std::min<qint64>(100, prijato * 100 / celkem)) : 0;
        if (p == m_procenta)
            return;
        m_procenta = p;
        predat([&] {
            if (titulek)
                titulek(aktualizace::titulek_prubehu(prijato, celkem));
        });
    };
    auto klient = std::make_unique<THttp_klient>(m_limity.spojeni_ms, m_limity.cteni_ms, priznak_zruseni());
    klient->prubeh = prubeh;
    bool konec = false;
    while (!konec && !zruseno()) {
        // Up to five attempts per round. Each attempt after the first switches host and uses a
        // client with read time-out 0, which the client treats as no read time-out.
        for (int pokusu = 0; pokusu <= 4 && !zruseno(); ++pokusu) {
            if (pokusu > 0) {
                m_servery.prepnout();
                klient = std::make_unique<THttp_klient>(m_limity.spojeni_ms, 0, priznak_zruseni());
                klient->prubeh = prubeh;
            }
            const Pokus vysledek = pokus(*klient);
            if (vysledek == Pokus::ok) {
                m_stazeno = true;
                break;
            }
            predat([&] {
                if (titulek)
                    titulek(aktualizace::kTitulek);
            });
            // A hash mismatch ends the task without another attempt and without asking the user.
            if (vysledek == Pokus::podvrh) {
                // Never kept, not even for a later look: the swap at exit must not find it.
                QFile::remove(m_cil);
                zprava(aktualizace::kNazevOkna,
                       QStringLiteral("Stažený program neodpovídá otisku uvedenému serverem, proto byl smazán a "
                                      "nová verze se neinstaluje."),
                       Uzivatel::Typ::chyba);
                konec = true;
                break;
            }
        }
        if (m_stazeno || konec || zruseno())
            break;
        bool zavira_se = false;
        // Whether the program is closing is asked on the user-interface thread; if it is, the
        // round ends without the question.
        predat([&] { zavira_se = konci && konci(); });
        if (zavira_se || !otazka(aktualizace::kNazevOkna,
                                 QStringLiteral("Nepodařilo se stáhnout novou verzi. Přeješ si to zkusit znovu?")))
            konec = true;
        else
            klient = std::make_unique<THttp_klient>(m_limity.spojeni_ms, m_limity.cteni_ms, priznak_zruseni());
        if (!konec)
            klient->prubeh = prubeh;
    }
    // Also runs after a failure or cancellation, so hotovo always learns whether the file is in
    // place.
    predat([&] {
        if (m_stazeno && titulek)
            titulek(aktualizace::kTitulekStazeno);
        if (hotovo)
            hotovo(m_stazeno);
    });
}

} // namespace kal
