#pragma once

#include "model/Firma.h"
#include "model/Kontext.h"
#include "model/Reference.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kal {

// The reference files of the program folder and the exchange-rate file of the data folder. Folders end
// with '/'. Every loader returns the reasons it failed, each naming the file; an empty list means success.
inline const QString kSlozkaBank = QStringLiteral("banks/");
inline const QString kSouborMen = QStringLiteral("currencies.dat");
inline const QString kSouborKurzu = QStringLiteral("currency_conversion.dat");
inline const QString kSouborSazebDPH = QStringLiteral("VAT rates/CZ.dat");
inline const QString kSlozkaJazyku = QStringLiteral("languages/documents/");
inline const QString kSouborTipu = QStringLiteral("tips.xml");

// Lines of a text file: UTF-8 after a byte-order mark, else Windows-1250; CR LF or LF. nullopt with the reason
// in chyba when the file is missing or cannot be read.
std::optional<QStringList> nacist_radky(const QString& cesta, QString* chyba = nullptr);

// "0100 Komerční banka, a.s.;KOMBCZPP": code, separator, name and an optional BIC after the first ";".
Tbanka banka_z_radku(const QString& radek, const QString& zeme);
// "EUR;€;3;8;,; ;0.01"; nullopt for a line without a code.
std::optional<Tmena> mena_z_radku(const QString& radek);

// Every "banks/*.dat" file, in name order; the file name up to its first "." is the banks' country code.
QStringList nacist_banky(const QString& slozka_programu, std::vector<std::shared_ptr<Tbanka>>& banky);
QStringList nacist_meny(const QString& slozka_programu, std::vector<std::shared_ptr<Tmena>>& meny);
// "currency_conversion.dat" of the data folder, when it exists: "CZK;JPY;21,233;100", the amount the rate is
// quoted for being optional (1). Lines for unknown currencies are skipped; a missing file leaves every rate 0.
QStringList nacist_kurzy(const QString& slozka_dat, std::vector<std::shared_ptr<Tmena>>& meny);
QStringList nacist_sazby_DPH(const QString& slozka_programu, QStringList& sazby);
// Every "languages/documents/*.ini", in name order. The "cs" language must be among them: firm records hold
// Czech country names.
QStringList nacist_jazyky(const QString& slozka_programu, std::vector<std::shared_ptr<Tjazyk>>& jazyky);
// Every "countries-XX.dat" into the country list of language XX; files of unknown languages are skipped.
QStringList nacist_zeme(const QString& slozka_programu, std::vector<std::shared_ptr<Tjazyk>>& jazyky);
// "tips.xml"; prepis turns each text into the formal address (nothing when the user is addressed informally).
QStringList nacist_tipy(const QString& slozka_programu, std::vector<Ttip>& tipy,
                        const std::function<QString(const QString&)>& prepis = {});

// Everything but the tips (they load after the own companies) into the context: banks, currencies, exchange
// rates, VAT rates, document languages and country names. The program cannot run without them: a non-empty
// result stops the start.
QStringList nacist_referencni_data(Tkontext& kontext);

} // namespace kal
