#pragma once

#include "ChybaSouboru.h"

#include "model/Datum.h"
#include "platform/Soubory.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace kal {

class Tstrom_xml;

// One element of a document read by Tstrom_xml: its name, its text, its attributes and its child elements.
// A handle: valid while its tree lives; a default one stands for a missing element.
class Tuzel_xml final {
public:
    Tuzel_xml() = default;

    explicit operator bool() const { return m_strom != nullptr; }
    std::string_view jmeno() const;
    // The element's text (UTF-8, entities resolved, line ends as line feeds); empty for an element holding
    // elements, and for a missing one.
    std::string_view text() const;
    std::optional<std::string_view> atribut(std::string_view jmeno) const;
    Tuzel_xml prvni_dite() const;
    Tuzel_xml dalsi() const;
    // The child elements with that name, in document order.
    std::vector<Tuzel_xml> deti(std::string_view jmeno) const;

private:
    friend class Tstrom_xml;
    Tuzel_xml(const Tstrom_xml* strom, std::uint32_t i) : m_strom(strom), m_i(i) {}

    const Tstrom_xml* m_strom = nullptr;
    std::uint32_t m_i = 0;
};

// A read XML document as the program's document readers see it: elements with their texts and attributes.
// Tens of thousands of documents are read when a company opens, so the files as the program writes them
// (one UTF-8 declaration, elements holding either text or elements) are read by a scanner of their own that
// builds nothing but this tree. Anything else - comments, CDATA, other encodings, mixed content, unusual
// references, errors - is read by pugixml exactly as before, so both give the same tree and the same errors.
class Tstrom_xml final {
public:
    Tstrom_xml();
    ~Tstrom_xml();
    Tstrom_xml(const Tstrom_xml&) = delete;
    Tstrom_xml& operator=(const Tstrom_xml&) = delete;

    // Reads a file; an error carries the file name and the parser's message with the line and column.
    // `cas_zmeny` and `slozka` as for precist_soubor.
    std::optional<Tchyba_souboru> nacist(const QString& cesta, TDatum* cas_zmeny = nullptr,
                                         const Tslozka_souboru* slozka = nullptr);
    // The same for XML text in memory; `soubor` names it in an error.
    std::optional<Tchyba_souboru> nacist_text(QByteArray obsah, const QString& soubor);

    // The root element; a missing one after a failed reading.
    Tuzel_xml koren() const;
    // Whether the last document was read by the scanner (false: by pugixml); for tests.
    bool rychle_precten() const { return m_rychle; }

private:
    friend class Tuzel_xml;
    // Trivial, so that room for elements needs no initialising.
    struct Prvek {
        const char* jmeno_zacatek;
        const char* text_zacatek;
        std::uint32_t jmeno_delka;
        std::uint32_t text_delka;
        std::uint32_t prvni_dite; // 0: none (the root is nobody's child or sibling)
        std::uint32_t dalsi;
        std::uint32_t prvni_atribut;
        std::uint32_t pocet_atributu;

        std::string_view jmeno() const { return {jmeno_zacatek, jmeno_delka}; }
        std::string_view text() const { return {text_zacatek, text_delka}; }
        void nastavit_jmeno(std::string_view j) {
            jmeno_zacatek = j.data();
            jmeno_delka = static_cast<std::uint32_t>(j.size());
        }
        void nastavit_text(std::string_view t) {
            text_zacatek = t.data();
            text_delka = static_cast<std::uint32_t>(t.size());
        }
    };
    struct Atribut {
        std::string_view jmeno;
        std::string_view hodnota;
    };

    std::optional<Tchyba_souboru> rozebrat(const QString& soubor);
    bool rozebrat_rychle();
    std::uint32_t novy_prvek();
    void prevzit(const pugi::xml_node& uzel, std::uint32_t i);

    QByteArray m_data;
    // The first m_pocet are the tree; the rest is room, left uninitialised (thousands of trees are made).
    std::unique_ptr<Prvek[]> m_prvky;
    std::uint32_t m_pocet = 0;
    std::uint32_t m_mista = 0;
    std::vector<Atribut> m_atributy;
    std::unique_ptr<pugi::xml_document> m_pugi; // holds the texts when pugixml read the document
    bool m_rychle = false;
};

inline std::string_view Tuzel_xml::jmeno() const {
    return m_strom ? m_strom->m_prvky[m_i].jmeno() : std::string_view();
}

inline std::string_view Tuzel_xml::text() const {
    return m_strom ? m_strom->m_prvky[m_i].text() : std::string_view();
}

inline Tuzel_xml Tuzel_xml::prvni_dite() const {
    const std::uint32_t i = m_strom ? m_strom->m_prvky[m_i].prvni_dite : 0;
    return i ? Tuzel_xml(m_strom, i) : Tuzel_xml();
}

inline Tuzel_xml Tuzel_xml::dalsi() const {
    const std::uint32_t i = m_strom ? m_strom->m_prvky[m_i].dalsi : 0;
    return i ? Tuzel_xml(m_strom, i) : Tuzel_xml();
}

} // namespace kal
