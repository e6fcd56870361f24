#pragma once

#include "model/Firma.h"
#include "model/Partner.h"

#include <memory>

namespace kal {

// What the partner and company editor hands over once it has changed the lists: identifiers and files (the
// company machinery) and what the main window shows. The program implements it over its storage and pages;
// tests record the calls.
class Tsprava_firem {
public:
    virtual ~Tsprava_firem() = default;

    // A partner entered by hand: the partner and its new firm are already in the lists. Give both their
    // identifiers (which writes their files), show the partner in the invoice editor and clear the partner
    // search.
    virtual void Pridan_partner(const std::shared_ptr<Tpartner>& partner) = 0;
    // A partner's firm was edited (its `datum` is set): recompute the firm and partner identifiers and refresh
    // the invoice editor when it shows this partner.
    virtual void Upraven_partner(const std::shared_ptr<Tpartner>& partner) = 0;
    // A new own company entered by hand: create it under its country code + IČ, offer it in the company selector, open
    // it and save it. False when it could not be created (the user has been told).
    virtual bool Pridat_moji_firmu(const Tfirma& firma) = 0;
    // The open company's identity was edited in the context: refresh its display and save what changed.
    virtual void Upravena_moje_firma() = 0;
};

} // namespace kal
