#pragma once

#include <QString>

#include <bitset>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <pugixml.hpp>

namespace kal {

// The text of UTF-8 from a document file for a field whose values repeat from file to file: units, item
// descriptions, the addresses of the company and its partners. Each thread keeps the short texts it made last in a
// small cache and hands out shared copies, so that a company of tens of thousands of documents does not hold as
// many copies of the same address.
QString sdileny_text(std::string_view utf8);

// The children of one element, looked up by name. The document files hold their elements in the order the
// writer emits them, so each lookup first tries the element after the one found last, which usually matches at
// once; an element elsewhere is still found. Optional elements are often missing: a bit mask of the names
// present, made at the first lookup that misses, answers most of those without a scan. Opening a company reads
// tens of thousands of such files.
class TPrvky_xml final {
public:
    explicit TPrvky_xml(pugi::xml_node rodic) : m_rodic(rodic), m_dalsi(rodic.first_child()) {}

    pugi::xml_node operator[](const char* jmeno) {
        if (m_dalsi && std::strcmp(m_dalsi.name(), jmeno) == 0) {
            const pugi::xml_node n = m_dalsi;
            m_dalsi = n.next_sibling();
            return n;
        }
        if (!m_maska_hotova) {
            m_maska_hotova = true;
            for (pugi::xml_node n = m_rodic.first_child(); n; n = n.next_sibling())
                m_maska.set(bit(n.name()));
        }
        if (!m_maska.test(bit(jmeno)))
            return {};
        for (pugi::xml_node n = m_dalsi; n; n = n.next_sibling()) {
            if (std::strcmp(n.name(), jmeno) == 0) {
                m_dalsi = n.next_sibling();
                return n;
            }
        }
        for (pugi::xml_node n = m_rodic.first_child(); n && n != m_dalsi; n = n.next_sibling()) {
            if (std::strcmp(n.name(), jmeno) == 0)
                return n;
        }
        return {};
    }

    bool ma(const char* jmeno) { return static_cast<bool>((*this)[jmeno]); }
    // The element's text as the parser holds it (UTF-8); empty for a missing element.
    std::string_view utf8(const char* jmeno) { return (*this)[jmeno].child_value(); }
    QString text(const char* jmeno) {
        const std::string_view t = utf8(jmeno);
        return t.empty() ? QString() : QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }
    // The same for a field whose values repeat (see sdileny_text).
    QString opakovany_text(const char* jmeno) { return sdileny_text(utf8(jmeno)); }

private:
    // A bit of the mask for a name: a hash of its letters.
    static std::size_t bit(const char* jmeno) {
        std::uint32_t h = 2166136261U; // FNV-1a
        for (; *jmeno; ++jmeno)
            h = (h ^ static_cast<unsigned char>(*jmeno)) * 16777619U;
        return (h ^ (h >> 16)) % kBitu;
    }
    static constexpr std::size_t kBitu = 256;

    pugi::xml_node m_rodic;
    pugi::xml_node m_dalsi;
    std::bitset<kBitu> m_maska;
    bool m_maska_hotova = false;
};

} // namespace kal
