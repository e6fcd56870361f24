/*
 * Turns the service's login answer into a kind, a count of remaining attempts and a message, and
 * gives the password digest the settings keep. A lone "-" means every attempt is used up, and a
 * lone digit means a wrong password with that many attempts left. A JSON object whose "firmy"
 * array holds an "ID" equal to the country code plus the company number lets the account
 * synchronise this company.
 */
#include "Prihlaseni.h"

#include "JsonHodnoty.h"

#include "platform/Otisk.h"

namespace kal {

// Length is counted in QString characters, so a five-character password yields an empty text, not
// a digest.
QString otisk_hesla_uctu(const QString& heslo) {
    return heslo.size() >= 6 ? SHA512(heslo) : QString();
}

QString Todpoved_prihlaseni::zprava() const {
    switch (druh) {
    case Druh::vycerpano:
        return QStringLiteral("Všechny pokusy o přihlášení byly vyčerpány.\rVynulování proběhne o půlnoci.");
    case Druh::spatne_heslo: {
        // The endings follow the count: 2 to 4 take one pair, 1 keeps the bare noun, and 0 or 5 to
        // 9 take the other; e.g. zbyva 3 gives "ají" and "y", and zbyva 5 gives "á" and "ů".
        const bool par = zbyva >= 2 && zbyva <= 4;
        const QString s1 = par ? QStringLiteral("ají") : QStringLiteral("á");
        const QString s2 = par ? QStringLiteral("y") : zbyva == 1 ? QString() : QStringLiteral("ů");
        return QStringLiteral("Neexistující účet či špatné heslo. Zbýv") + s1 + u' ' + QString::number(zbyva) +
               QStringLiteral(" pokus") + s2 + u'.';
    }
    default:
        return {};
    }
}

Todpoved_prihlaseni vyhodnotit_prihlaseni(const QByteArray& odpoved, const QString& zeme, const QString& IC) {
    Todpoved_prihlaseni v;
    if (odpoved == "-") {
        v.druh = Todpoved_prihlaseni::Druh::vycerpano;
        return v;
    }
    // Only a single digit counts, so "10" goes on to the JSON parse, is not an object and stays
    // nic.
    if (odpoved.size() == 1 && odpoved[0] >= '0' && odpoved[0] <= '9') {
        v.druh = Todpoved_prihlaseni::Druh::spatne_heslo;
        v.zbyva = odpoved[0] - '0';
        return v;
    }
    // An empty answer, which is also what a failed request passes in, stays nic.
    if (odpoved.size() < 2)
        return v;
    const auto dokument = json::precist_dokument(odpoved);
    if (!dokument || !dokument->is_object())
        return v;
    const auto firmy = dokument->find("firmy");
    if (firmy == dokument->end() || !firmy->is_array())
        return v;
    // From here any well-formed list is nepovoleno, even an empty one; only a matching entry
    // raises it.
    v.druh = Todpoved_prihlaseni::Druh::nepovoleno;
    for (const Tjson& f : *firmy) {
        if (!f.is_object() || !f.contains("ID") || !f["ID"].is_string())
            continue;
        const QString ID = QString::fromStdString(f["ID"].get<std::string>());
        // An empty IC never matches; zeme "CZ" with IC "12345678" matches the ID "CZ12345678".
        if (!IC.isEmpty() && ID.left(2) == zeme && ID.mid(2) == IC) {
            v.druh = Todpoved_prihlaseni::Druh::povoleno;
            break;
        }
    }
    return v;
}

} // namespace kal
