#pragma once

#include "model/PreteceniCastky.h"

#include <QString>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace kal {

// A file that could not be read or written: which one, and the parser's or the system's own message.
struct Tchyba_souboru {
    QString soubor;
    QString zprava;

    QString text() const { return soubor + QStringLiteral(": ") + zprava; }
};
using Tchyby_souboru = std::vector<Tchyba_souboru>;

// A reader's result: the value, or the error that names the file. Callers decide whether to show it, skip the
// file or stop.
template <typename T> class Vysledek final {
public:
    Vysledek(T hodnota) : m_obsah(std::move(hodnota)) {}
    Vysledek(Tchyba_souboru chyba) : m_obsah(std::move(chyba)) {}

    bool ok() const { return m_obsah.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& operator*() { return std::get<0>(m_obsah); }
    const T& operator*() const { return std::get<0>(m_obsah); }
    T* operator->() { return &std::get<0>(m_obsah); }
    const T* operator->() const { return &std::get<0>(m_obsah); }
    const Tchyba_souboru& chyba() const { return std::get<1>(m_obsah); }

private:
    std::variant<T, Tchyba_souboru> m_obsah;
};

// Runs a reader of the file `soubor`; amounts that leave the range of money fail that file alone.
template <typename F> auto bez_preteceni(const QString& soubor, F cist) -> decltype(cist()) {
    try {
        return cist();
    } catch (const PreteceniCastky& e) {
        return Tchyba_souboru{soubor, QString::fromUtf8(e.what())};
    }
}

} // namespace kal
