#pragma once

#include <QString>

#include <cstring>
#include <string_view>

#include <pugixml.hpp>

namespace kal {

// The children of one element, looked up by name. The document files hold their elements in the order the
// writer emits them, so each lookup starts after the element found last and usually matches at once; an element
// elsewhere is still found. Opening a company reads tens of thousands of such files.
class TPrvky_xml final {
public:
    explicit TPrvky_xml(pugi::xml_node rodic) : m_rodic(rodic), m_dalsi(rodic.first_child()) {}

    pugi::xml_node operator[](const char* jmeno) {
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

private:
    pugi::xml_node m_rodic;
    pugi::xml_node m_dalsi;
};

} // namespace kal
