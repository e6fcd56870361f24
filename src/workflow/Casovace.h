#pragma once

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

namespace kal {

// The main window's timers, numbered 1 to 19 as everywhere in the program. Most switch themselves off on firing
// and so act as a deferred call on the UI thread; 4 (day change) and 12 (synchronisation while idle) repeat.
// Each area of the program sets the handler of its own timer.
class TCasovace final : public QObject {
    Q_OBJECT
public:
    static constexpr int pocet = 19;

    explicit TCasovace(QObject* parent = nullptr);

    QTimer& casovac(int cislo);
    void nastavit_obsluhu(int cislo, std::function<void()> obsluha);
    void spustit(int cislo) { casovac(cislo).start(); }
    void zastavit(int cislo) { casovac(cislo).stop(); }

    // The idle flag: set by Timer13 after the application has been inactive for a while, cleared on activation
    // (unless kept while the synchronisation progress is shown).
    bool necinny() const { return m_necinny; }
    void aplikace_neaktivni();
    void aplikace_aktivni(bool ponechat_necinnost = false);

private:
    std::array<std::unique_ptr<QTimer>, pocet> m_casovace;
    std::array<std::function<void()>, pocet> m_obsluhy;
    bool m_necinny = false;
};

} // namespace kal
