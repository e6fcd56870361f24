#pragma once

#include "JsonHodnoty.h"
#include "StavSynchronizace.h"

#include <QString>

namespace kal {

class Tkontext;

// The documents a run sends: the upload and the download request.
namespace dokumenty {

// The upload: the deletion logs, the records on the upload lists (the partners of the documents sent join the
// partners), the settings, the picture times and the account settings, each key only when it has content. The
// upload lists and the "send" decisions are consumed; the pictures to send as file parts stay in the state.
Tjson Nahrani(const Tkontext& kontext, Tstav_synchronizace& stav);

// What the download asks for, each key only when it has content.
Tjson Pozadavek_stazeni(const Tstav_synchronizace& stav);

// After the upload went through: the deletion logs are empty, in memory and on disk. The reason for each log file
// that could not be removed.
QStringList Vyprazdnit_logy(Tkontext& kontext);

} // namespace dokumenty

} // namespace kal
