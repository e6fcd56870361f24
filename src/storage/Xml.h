#pragma once

#include "ChybaSouboru.h"

#include "model/Datum.h"
#include "platform/Soubory.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <pugixml.hpp>

namespace kal {

// Reads an XML file; an error carries the file name and the parser's message with the line and column.
// `cas_zmeny`, when given, receives the file's modification time (see cas_zmeny_souboru); `slozka`, when
// given, is an open folder holding the file (see precist_soubor).
std::optional<Tchyba_souboru> nacist_xml(const QString& cesta, pugi::xml_document& dokument,
                                         TDatum* cas_zmeny = nullptr, const Tslozka_souboru* slozka = nullptr);
// The same for XML text already in memory; `soubor` names it in the error.
std::optional<Tchyba_souboru> nacist_xml_text(const QByteArray& obsah, const QString& soubor,
                                              pugi::xml_document& dokument);

// Whether XML 1.0 can hold the character.
bool lze_v_xml(char32_t c);

// Text of the child element with that name; a missing child reads as empty text.
QString text_prvku(const pugi::xml_node& rodic, const char* jmeno);
bool ma_prvek(const pugi::xml_node& rodic, const char* jmeno);

// "0" is false, any other integer true, "true"/"false" in any letter case; anything else is no Boolean.
std::optional<bool> precist_bool(const QString& text);
// A decimal integer, surrounding white space allowed.
std::optional<int> precist_cele_cislo(const QString& text);

// Appends a child element holding text. Characters XML 1.0 cannot hold are left out, so that the file can
// always be read back.
pugi::xml_node pridat_prvek(pugi::xml_node rodic, const char* jmeno, const QString& text);
pugi::xml_node pridat_prvek(pugi::xml_node rodic, const char* jmeno);

// A new document with the declaration the program writes (XML 1.0, UTF-8, standalone) and the root element.
pugi::xml_node novy_dokument(pugi::xml_document& dokument, const char* koren);
QByteArray xml_na_bajty(const pugi::xml_document& dokument);

} // namespace kal
