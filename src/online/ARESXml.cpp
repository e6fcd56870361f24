/*
 * Fetches a subject's data from the register's XML services and parses the answers with pugixml.
 * najit and nacist build the request addresses and send them through the caller's retrying
 * connection. The static precist_ functions read the bodies, so they can be used without a
 * transfer. nacist asks the VAT register only after the basic answer was found and carries a "DIC"
 * element. Elements are matched by local name, optionally also by the namespace their prefix is
 * bound to. A failed transfer gives a default-constructed result, and an answer that cannot be
 * read gives the state necitelne.
 */
#include "ARESXml.h"

#include <QUrl>

#include <cstring>

#include <pugixml.hpp>

namespace kal {

namespace {

// The part after the first colon, so "D:VBAS" gives "VBAS"; a name with no prefix is returned
// whole.
const char* mistni_jmeno(const char* jmeno) {
    const char* dvojtecka = std::strchr(jmeno, ':');
    return dvojtecka ? dvojtecka + 1 : jmeno;
}

// The namespace bound to a prefix where the node is ("" for none).
std::string jmenny_prostor(pugi::xml_node uzel, const std::string& predpona) {
    // Walks from the node up through its ancestors, so a binding declared on any enclosing element
    // counts, and the nearest one wins.
    const std::string atribut = predpona.empty() ? std::string("xmlns") : "xmlns:" + predpona;
    for (; uzel; uzel = uzel.parent())
        if (const auto a = uzel.attribute(atribut.c_str()))
            return a.value();
    return {};
}

// The text before the first colon; it is empty for an unprefixed name, which then looks up the
// default "xmlns" binding.
std::string predpona(const char* jmeno) {
    const char* dvojtecka = std::strchr(jmeno, ':');
    return dvojtecka ? std::string(jmeno, dvojtecka) : std::string();
}

// The first child element with that local name; with `ns_predpona`, it must also be in the namespace the answer
// binds to that prefix (when the answer binds it at all).
pugi::xml_node potomek(pugi::xml_node rodic, const char* jmeno, const char* ns_predpona = nullptr) {
    // The namespace is resolved once, at the parent. When the answer binds no such prefix, it
    // stays empty and any element with the right local name matches. A child is compared by the
    // namespace of its own prefix, so a different prefix bound to the same namespace still
    // matches.
    std::string ns;
    if (ns_predpona)
        ns = jmenny_prostor(rodic, ns_predpona);
    for (pugi::xml_node u = rodic.first_child(); u; u = u.next_sibling()) {
        if (u.type() != pugi::node_element || std::strcmp(mistni_jmeno(u.name()), jmeno) != 0)
            continue;
        if (!ns.empty() && jmenny_prostor(u, predpona(u.name())) != ns)
            continue;
        return u;
    }
    return {};
}

// pugixml gives an empty string for a null node, so a chain of potomek over missing elements ends
// in an empty text rather than a failure.
QString text(pugi::xml_node uzel) {
    return QString::fromUtf8(uzel.child_value()).trimmed();
}

// The answer element: the root's first child element.
pugi::xml_node odpoved_prvek(const pugi::xml_document& d) {
    // Null when the root has no element child; every lookup below it then finds nothing.
    return d.document_element().find_child([](pugi::xml_node u) { return u.type() == pugi::node_element; });
}

bool precist_xml(const QByteArray& odpoved, pugi::xml_document& d) {
    // A body that parses but has no root element also counts as unreadable.
    return d.load_buffer(odpoved.constData(), static_cast<size_t>(odpoved.size())) && d.document_element();
}

Trejstrik_ARES::Vysledek necitelne() {
    return {Trejstrik_ARES::Stav::necitelne, {}, {}};
}

} // namespace

Trejstrik_ARES::Vysledek TARES_xml::najit(const QString& nazev, TOpakovany_pozadavek& spojeni) {
    THttp_pozadavek p;
    // Encoded, so that "&" or "#" in a name stays part of it.
    p.url = m_zaklad + QStringLiteral("/cgi-bin/ares/darv_std.cgi?obchodni_firma=") +
            QString::fromLatin1(QUrl::toPercentEncoding(nazev));
    const auto odpoved = spojeni.odeslat(p);
    if (!odpoved)
        return {};
    return precist_hledani(odpoved->telo);
}

Trejstrik_ARES::Vysledek TARES_xml::precist_hledani(const QByteArray& odpoved) {
    pugi::xml_document d;
    if (!precist_xml(odpoved, d))
        return necitelne();
    const pugi::xml_node o = odpoved_prvek(d);
    // Only an explicit count of "0" means not found. Any other count, or no count at all, takes
    // the ICO of the first Zaznam.
    if (text(potomek(o, "Pocet_zaznamu")) == u"0")
        return {Stav::nenalezeno, {}, {}};
    return {Stav::nalezeno, text(potomek(potomek(o, "Zaznam"), "ICO")), {}};
}

Trejstrik_ARES::Vysledek TARES_xml::nacist(const QString& IC, bool moje_firma, TOpakovany_pozadavek& spojeni) {
    THttp_pozadavek p;
    p.url = m_zaklad + QStringLiteral("/cgi-bin/ares/darv_bas.cgi?ico=") + IC;
    const auto zakladni = spojeni.odeslat(p);
    if (!zakladni)
        return {};
    bool ma_DIC = false;
    Vysledek v = precist_zakladni(IC, zakladni->telo, moje_firma, ma_DIC);
    if (v.stav != Stav::nalezeno || !ma_DIC)
        return v;
    p.url = m_zaklad + QStringLiteral("/cgi-bin/ares/ares_es.cgi?ico=") + IC;
    const auto DPH = spojeni.odeslat(p);
    if (!DPH)
        return {};
    if (!precist_DPH(DPH->telo, v.udaje.firma))
        return necitelne();
    return v;
}

Trejstrik_ARES::Vysledek TARES_xml::precist_zakladni(const QString& IC, const QByteArray& odpoved, bool moje_firma,
                                                     bool& ma_DIC) {
    ma_DIC = false;
    pugi::xml_document d;
    if (!precist_xml(odpoved, d))
        return necitelne();
    const pugi::xml_node o = odpoved_prvek(d);
    // An "E" element in the "D" namespace is read as the subject not existing.
    if (potomek(o, "E", "D"))
        return {Stav::nenalezeno, {}, {}};
    const pugi::xml_node vbas = potomek(o, "VBAS", "D");
    bool cislo = false;
    // The legal-form code is used later only for moje_firma, but an answer without a numeric code
    // is rejected in every case.
    const int pravni_forma = text(potomek(potomek(vbas, "PF"), "KPF")).toInt(&cislo);
    if (!vbas || !cislo)
        return necitelne();

    Vysledek v;
    v.stav = Stav::nalezeno;
    v.IC = IC;
    Tudaje_ARES& u = v.udaje;
    Tfirma& f = u.firma;
    f.IC = IC;
    f.nazev = text(potomek(vbas, "OF"));
    if (f.nazev.isEmpty())
        return necitelne();
    if (const pugi::xml_node dic = potomek(vbas, "DIC")) {
        ma_DIC = true;
        f.DIC = text(dic); // checked against the VAT register's answer
    }

    const pugi::xml_node aa = potomek(vbas, "AA");
    f.ulice = text(potomek(aa, "NU"));
    f.cislo_domovni = text(potomek(aa, "CD"));
    // The orientation number and its letter are joined, so "12" and "a" give "12a"; without CO,
    // neither is stored.
    if (const pugi::xml_node co = potomek(aa, "CO"))
        f.cislo_orientacni = text(co) + text(potomek(aa, "PCO"));
    f.PSC = text(potomek(aa, "PSC"));
    f.obec = text(potomek(aa, "N"));
    f.cast_obce = text(potomek(aa, "NCO"));
    f.zeme = text(potomek(aa, "NS"));
    ares::dokoncit_adresu(u);

    // Only the user's own firm needs the legal form and the registration entry, so other subjects
    // skip them and cannot fail on them.
    if (moje_firma) {
        u.pravnicka_osoba = ares::pravnicka_osoba(pravni_forma);
        const pugi::xml_node sz = potomek(potomek(vbas, "ROR"), "SZ");
        if (potomek(vbas, "ROR")) {
            const QString soud = text(potomek(potomek(sz, "SD"), "T"));
            const QString znacka = text(potomek(sz, "OV"));
            if (soud.isEmpty() || znacka.size() < 3)
                return necitelne();
            // The file mark's first character is passed as the first part and the rest after
            // skipping the second character as the second part, so "C 1234" gives "C" and "1234".
            // A mark shorter than three characters cannot hold both.
            u.udaj_o_registraci = ares::udaj_o_registraci(u.pravnicka_osoba, soud, znacka.left(1), znacka.mid(2));
        } else {
            // A subject with no ROR element gets the entry built from an empty court and an empty
            // mark.
            u.udaj_o_registraci = ares::udaj_o_registraci(u.pravnicka_osoba, {}, {}, {});
        }
    }
    return v;
}

bool TARES_xml::precist_DPH(const QByteArray& odpoved, Tfirma& f) {
    pugi::xml_document d;
    if (!precist_xml(odpoved, d))
        return false;
    // Only whether "p_dph" is present under V/S in the "dtt" namespace decides that the firm pays
    // VAT.
    const pugi::xml_node p_dph = potomek(potomek(potomek(odpoved_prvek(d), "V", "dtt"), "S"), "p_dph");
    const bool platne = ares::platne_DIC(f.DIC);
    f.platce_DPH = static_cast<bool>(p_dph);
    // A DIC that already passes ares::platne_DIC is kept as it is. Otherwise it is rebuilt from
    // the answer by dropping the text's first four characters, or cleared when the firm does not
    // pay VAT.
    if (p_dph && !platne)
        f.DIC = QStringLiteral("CZ") + text(p_dph).mid(4); // "dic=12345678"
    else if (!p_dph && !platne)
        f.DIC.clear();
    return true;
}

} // namespace kal
