#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kal {

// The one way questions and messages reach the user. The program shows its own message dialog; tests script
// the answers. Every message text passes through the address rewriting before it is shown.
class Uzivatel {
public:
    enum class Typ { varovani, chyba, informace, potvrzeni, vlastni };

    virtual ~Uzivatel() = default;

    // Returns the index of the pressed button; closing the window counts as the button at vychozi_zruseni.
    int Zobrazit_zpravu(const QString& nazev_okna, const QString& text_zpravy, Typ typ,
                        const QStringList& nazvy_tlacitek, int vychozi_zruseni);
    // A plain message with an OK button.
    void zprava(const QString& nazev_okna, const QString& text, Typ typ = Typ::informace);
    // A Yes/No question; true for Yes.
    bool otazka(const QString& nazev_okna, const QString& text, Typ typ = Typ::potvrzeni);
    // "Nepodařil" + text + ". Přeješ si to zkusit znovu?" as an error box; true for Yes.
    bool Zeptat_se_na_opakovani(const QString& text, const QString& nazev_okna);

    // A file to open or a folder; an empty text when the user cancels.
    virtual QString vybrat_soubor(const QString& nazev_okna, const QString& filtr) = 0;
    virtual QString vybrat_slozku(const QString& nazev_okna, const QString& vychozi) = 0;

    // Informal-to-formal rewriting applied to every message; the identity until set.
    void nastavit_prepis(std::function<QString(const QString&)> prepis) { m_prepis = std::move(prepis); }
    QString prepsat(const QString& text) const { return m_prepis ? m_prepis(text) : text; }

protected:
    // Shows an already rewritten text.
    virtual int zobrazit(const QString& nazev_okna, const QString& text, Typ typ, const QStringList& tlacitka,
                         int vychozi_zruseni) = 0;

private:
    std::function<QString(const QString&)> m_prepis;
};

} // namespace kal
