#pragma once

#include "StromXml.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

namespace kal {

// The text of UTF-8 from a document file for a field whose values repeat from file to file: units, item
// descriptions, the addresses of the company and its partners. Each thread keeps the short texts it made last in a
// small cache and hands out shared copies, so that a company of tens of thousands of documents does not hold as
// many copies of the same address.
QString sdileny_text(std::string_view utf8);
// The same for several texts at once (*texty[i] for utf8[i]), quicker than one by one.
void sdilene_texty(const std::string_view* utf8, QString* const* texty, std::size_t pocet);

// The slot of one child element in the list of names `Druh` (see jmena_prvku), so that a slot of another list
// does not compile.
template <typename Druh> struct Tprvek { std::size_t i; };

// The names of the children a reader wants from one element, in the order the writer emits them. A name's slot
// is found at compile time (`jmena("ID")`), so a name that is not listed does not compile either.
template <typename Druh, std::size_t N> struct Tjmena_prvku {
    std::array<std::string_view, N> jmena;

    consteval Tprvek<Druh> operator()(std::string_view jmeno) const {
        for (std::size_t i = 0; i < N; ++i) {
            if (jmena[i] == jmeno)
                return {i};
        }
        throw "not a listed element";
    }
};

// `Druh` is a type of the reader's own that tells its lists apart.
template <typename Druh, typename... T> consteval auto jmena_prvku(T... jmena) {
    Tjmena_prvku<Druh, sizeof...(T)> j{{std::string_view(jmena)...}};
    for (const std::string_view x : j.jmena) {
        if (x.empty())
            throw "an element has a name";
    }
    return j;
}

// The children of one element that a reader wants, gathered in one pass in document order: slot i holds the
// first child named jmena[i], a missing one reads as empty. The document files hold their elements in the order
// the writer emits them, so each child is usually matched by one comparison with the name after the one matched
// last; one elsewhere or in another order is still found. Opening a company reads tens of thousands of such files.
template <typename Druh, std::size_t N> class TVybrane_prvky final {
public:
    TVybrane_prvky(Tuzel_xml rodic, const Tjmena_prvku<Druh, N>& jmena) {
        std::size_t dalsi = 0;
        for (Tuzel_xml n = rodic.prvni_dite(); n; n = n.dalsi()) {
            const std::string_view jmeno = n.jmeno();
            const std::size_t i = dalsi < N && jmeno == jmena.jmena[dalsi] ? dalsi : najit(jmena, jmeno, dalsi);
            if (i == N)
                continue;
            if (!m_uzly[i])
                m_uzly[i] = n;
            dalsi = i + 1;
        }
    }

    bool ma(Tprvek<Druh> p) const { return static_cast<bool>(m_uzly[p.i]); }
    Tuzel_xml operator[](Tprvek<Druh> p) const { return m_uzly[p.i]; }
    // The element's text (UTF-8); empty for a missing element.
    std::string_view utf8(Tprvek<Druh> p) const { return m_uzly[p.i].text(); }
    QString text(Tprvek<Druh> p) const {
        const std::string_view t = utf8(p);
        return t.empty() ? QString() : QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }
    // The same for a field whose values repeat (see sdileny_text).
    QString opakovany_text(Tprvek<Druh> p) const { return sdileny_text(utf8(p)); }

private:
    // The slot of a name out of order, N for a name not wanted: the names after the expected one first.
    static std::size_t najit(const Tjmena_prvku<Druh, N>& jmena, std::string_view jmeno, std::size_t dalsi) {
        for (std::size_t i = dalsi + 1; i < N; ++i) {
            if (jmeno == jmena.jmena[i])
                return i;
        }
        for (std::size_t i = 0; i < dalsi && i < N; ++i) {
            if (jmeno == jmena.jmena[i])
                return i;
        }
        return N;
    }

    std::array<Tuzel_xml, N> m_uzly;
};

} // namespace kal
