#pragma once

#include <QString>

namespace kal {

// The program folder holds the read-only reference data: "data/" beside the executable in a build tree (the
// build links it there), otherwise the installed "../share/kalamarnik/". Ends with '/'.
QString urcit_slozku_programu(const QString& slozka_spustitelneho);

// The data folder holds everything the user creates: "my data" beside the executable when that folder exists
// (a portable installation), otherwise the per-user application-data folder + "Kalamarnik/". xdg_data_home
// and domov are the environment's XDG_DATA_HOME and HOME. Ends with '/'.
QString urcit_slozku_dat(const QString& slozka_spustitelneho, const QString& xdg_data_home, const QString& domov);

// The same from the running process's executable and environment; the data folder is created (mode 0700) when
// missing. Empty when it cannot be created.
QString slozka_spustitelneho();
QString pripravit_slozku_dat(const QString& slozka_spustitelneho);

} // namespace kal
