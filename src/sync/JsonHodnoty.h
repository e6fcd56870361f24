#pragma once

#include "model/Datum.h"
#include "model/Money.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

namespace kal {

// The synchronisation service's JSON: objects keep their keys in the order they were written.
using Tjson = nlohmann::ordered_json;

// A record from the service that cannot be taken over: a listed key missing, a value of the wrong kind, a date
// that is no date, an amount out of range, a number or identifier that cannot be a file name. The record is
// skipped and named in the run's log; the text says why.
class Chyba_zaznamu final : public std::runtime_error {
public:
    explicit Chyba_zaznamu(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromUtf8(what()); }
};

namespace json {

// Every value the program writes is a string.
std::string text(const QString& s);
std::string castka(Money m);      // "1234.5", "-0.0001", "100"
std::string pocet(long double p); // "1.5"
std::string priznak(bool b);      // "0" / "1"
std::string cele(int n);
std::string datum(TDatum d); // "yyyy-mm-dd"
std::string cas(TDatum d);   // "yyyy-mm-dd hh:mm:ss"
// Texts of multi-line fields travel with LF line ends.
std::string viceradkovy(const QString& s);

// Readers. Each needs the key to be present (Chyba_zaznamu otherwise) and reads the value as text: a string
// unchanged, a number as its digits, null as empty text; true, false, arrays and objects are refused.
QString text(const Tjson& o, const char* klic);
// The same, but null stays distinguishable.
std::optional<QString> text_nebo_null(const Tjson& o, const char* klic);
bool je_null(const Tjson& o, const char* klic);
// Spaces left out, "." as the decimal separator; a text that is no number reads as 0; a number that does not fit
// the range of money, or needs rounding to fit it, is rounded to four decimals or refused (Chyba_zaznamu).
Money castka(const Tjson& o, const char* klic);
Money castka_z_textu(QString text, const char* klic);
// The first "." is the decimal separator, four decimals are kept; no number reads as 0.
long double pocet(const Tjson& o, const char* klic);
// "0" false, any other number true, the words true and false in any letter case; anything else is false.
bool priznak(const Tjson& o, const char* klic);
bool priznak_z_textu(const QString& text);
// A 32-bit integer; anything else is refused.
int cele(const Tjson& o, const char* klic);
// "yyyy-mm-dd" and "yyyy-mm-dd hh:mm:ss" (local time, whole seconds); anything else is refused, null is
// nullopt for the optional ones.
TDatum datum(const Tjson& o, const char* klic);
std::optional<TDatum> datum_nebo_null(const Tjson& o, const char* klic);
TDatum cas(const Tjson& o, const char* klic);
std::optional<TDatum> cas_nebo_null(const Tjson& o, const char* klic);
std::optional<TDatum> cas_z_textu(const QString& text);
// An array under the key (an empty one for null); anything else is refused.
const Tjson& pole(const Tjson& o, const char* klic);
const Tjson& objekt(const Tjson& o, const char* klic);

// Item descriptions, e-mail and reminder bodies: a backslash followed by "n" that survived the JSON text is a
// line feed.
QString s_konci_radku(QString s);

// A document number or a firm/partner identifier: each names a file, so one that cannot be a file name is
// refused before anything is written.
QString cislo_dokladu(const Tjson& o, const char* klic);
QString identifikator(const Tjson& o, const char* klic);

// The upload text: UTF-8 JSON in which every line feed is written as backslash and n.
QByteArray text_nahrani(const Tjson& dokument);
// Parses a document of the service; nullopt with the parser's message when the text is no JSON object.
std::optional<Tjson> precist_dokument(const QByteArray& text, QString* chyba = nullptr);

} // namespace json

} // namespace kal
