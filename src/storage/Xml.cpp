#include "Xml.h"

#include "PrvkyXml.h"

#include "platform/Soubory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace kal {

namespace {

QString pozice(const QByteArray& obsah, std::ptrdiff_t offset) {
    int radek = 1;
    int sloupec = 1;
    for (qsizetype i = 0; i < static_cast<qsizetype>(offset) && i < obsah.size(); ++i) {
        if (obsah[i] == '\n') {
            ++radek;
            sloupec = 1;
        } else {
            ++sloupec;
        }
    }
    return QStringLiteral("řádek %1, sloupec %2").arg(radek).arg(sloupec);
}

QByteArray do_xml(const QString& text) {
    QString cisty;
    cisty.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cisty.append(c);
            cisty.append(text[++i]);
        } else if (!c.isSurrogate() && lze_v_xml(c.unicode())) {
            cisty.append(c);
        }
    }
    return cisty.toUtf8();
}

} // namespace

bool lze_v_xml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

std::optional<Tchyba_souboru> nacist_xml_text(const QByteArray& obsah, const QString& soubor,
                                              pugi::xml_document& dokument) {
    const pugi::xml_parse_result r = dokument.load_buffer(
        obsah.constData(), static_cast<std::size_t>(obsah.size()),
        // A text of only spaces is a value too (parse_ws_pcdata_single keeps it, and only
        // where it is an element's whole content, so indentation stays out).
        pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    if (!r)
        return Tchyba_souboru{soubor, QString::fromUtf8(r.description()) + QStringLiteral(" (") +
                                          pozice(obsah, r.offset) + u')'};
    if (!dokument.document_element())
        return Tchyba_souboru{soubor, QStringLiteral("No document element found")};
    return std::nullopt;
}

std::optional<Tchyba_souboru> nacist_xml(const QString& cesta, pugi::xml_document& dokument, TDatum* cas_zmeny,
                                         const Tslozka_souboru* slozka) {
    // One buffer per thread for all the files read: the parser copies what it keeps.
    thread_local QByteArray obsah;
    if (auto chyba = precist_soubor(cesta, obsah, cas_zmeny, slozka))
        return Tchyba_souboru{cesta, *chyba};
    return nacist_xml_text(obsah, cesta, dokument);
}

namespace {

// A direct-mapped cache of the texts made last: one probe, no chains, bounded by itself. Texts that repeat stay,
// texts seen once are pushed out by others. A slot is one cache line holding the text's bytes, so a probe touches
// no other memory; longer texts seldom repeat and are made anew.
struct alignas(64) Misto {
    QString text;
    std::uint8_t delka = 0;
    char utf8[64 - sizeof(QString) - 1];
};

// The slot of a text short enough to be kept, else nullptr.
Misto* misto_textu(std::string_view utf8) {
    constexpr std::size_t kMist = 4096;
    if (utf8.empty() || utf8.size() > sizeof(Misto::utf8))
        return nullptr;
    // Eight bytes a step: this runs for most texts of every document.
    std::uint64_t h = utf8.size();
    std::size_t i = 0;
    for (; i + 8 <= utf8.size(); i += 8) {
        std::uint64_t slovo;
        std::memcpy(&slovo, utf8.data() + i, 8);
        h = (h ^ slovo) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    }
    std::uint64_t zbytek = 0;
    std::memcpy(&zbytek, utf8.data() + i, utf8.size() - i);
    h = (h ^ zbytek) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 32;
    thread_local std::vector<Misto> mista(kMist);
    return &mista[h & (kMist - 1)];
}

bool drzi(const Misto& m, std::string_view utf8) {
    return m.delka == utf8.size() && std::memcmp(m.utf8, utf8.data(), utf8.size()) == 0;
}

QString text_z_mista(Misto* m, std::string_view utf8) {
    if (!m)
        return utf8.empty() ? QString() : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (!drzi(*m, utf8)) {
        m->delka = static_cast<std::uint8_t>(utf8.size());
        std::memcpy(m->utf8, utf8.data(), utf8.size());
        m->text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    return m->text;
}

} // namespace

QString sdileny_text(std::string_view utf8) {
    return text_z_mista(misto_textu(utf8), utf8);
}

void sdilene_texty(const std::string_view* utf8, QString* const* texty, std::size_t pocet) {
    // The slots and the texts they hold are seldom in the processor's cache, and handing out a copy of a text
    // waits for its memory. Asked for all at once, they arrive together instead of one after another.
    constexpr std::size_t kNajednou = 16;
    for (std::size_t zacatek = 0; zacatek < pocet; zacatek += kNajednou) {
        const std::size_t n = std::min(kNajednou, pocet - zacatek);
        Misto* mista[kNajednou];
        for (std::size_t i = 0; i < n; ++i) {
            mista[i] = misto_textu(utf8[zacatek + i]);
            if (mista[i])
                __builtin_prefetch(mista[i], 1);
        }
        // The text a slot holds is either handed out or, when the slot is taken over, let go: both write to it.
        for (std::size_t i = 0; i < n; ++i) {
            if (mista[i]) {
                if (const auto* d = mista[i]->text.data_ptr().d_ptr())
                    __builtin_prefetch(d, 1);
            }
        }
        for (std::size_t i = 0; i < n; ++i)
            *texty[zacatek + i] = text_z_mista(mista[i], utf8[zacatek + i]);
    }
}

QString text_prvku(const pugi::xml_node& rodic, const char* jmeno) {
    return QString::fromUtf8(rodic.child(jmeno).child_value());
}

bool ma_prvek(const pugi::xml_node& rodic, const char* jmeno) {
    return static_cast<bool>(rodic.child(jmeno));
}

std::optional<bool> precist_bool(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    if (const auto cislo = precist_cele_cislo(t))
        return *cislo != 0;
    return std::nullopt;
}

std::optional<int> precist_cele_cislo(const QString& text) {
    bool ok = false;
    const int cislo = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return cislo;
}

pugi::xml_node pridat_prvek(pugi::xml_node rodic, const char* jmeno, const QString& text) {
    pugi::xml_node prvek = rodic.append_child(jmeno);
    if (!text.isEmpty())
        prvek.text().set(do_xml(text).constData());
    return prvek;
}

pugi::xml_node pridat_prvek(pugi::xml_node rodic, const char* jmeno) {
    return rodic.append_child(jmeno);
}

pugi::xml_node novy_dokument(pugi::xml_document& dokument, const char* koren) {
    dokument.reset();
    pugi::xml_node deklarace = dokument.append_child(pugi::node_declaration);
    deklarace.append_attribute("version") = "1.0";
    deklarace.append_attribute("encoding") = "UTF-8";
    deklarace.append_attribute("standalone") = "yes";
    return dokument.append_child(koren);
}

QByteArray xml_na_bajty(const pugi::xml_document& dokument) {
    std::ostringstream proud;
    dokument.save(proud, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string s = proud.str();
    QByteArray bajty(s.data(), static_cast<qsizetype>(s.size()));
    // The writer leaves carriage returns in texts as they are, and every reader turns them into line feeds;
    // as character references they come back. The layout itself has no carriage returns.
    bajty.replace('\r', "&#13;");
    return bajty;
}

} // namespace kal
