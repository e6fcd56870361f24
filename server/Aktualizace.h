#pragma once

// The program's update requests: the version file, the required-files check with the files'
// times, and the files themselves, all from one folder laid out as the request paths are
// ("verze/kalamarnik.txt", "aktualizace/kalamarnik.exe", "aktualizace/kalamarnik/<path>").

#include <filesystem>
#include <string>

namespace httplib {
class Server;
}

namespace kal::server {

// The answer of the required-files check for the "|"-separated paths: each file's modification time, or an
// empty part for a path that names no file of the folder (the program then keeps its own copy).
std::string Casy_souboru(const std::filesystem::path& slozka, const std::string& soubory);

// Serves the folder (GET and HEAD with the file's length) and answers the required-files check.
bool Pripojit_aktualizace(httplib::Server& server, const std::filesystem::path& slozka);

} // namespace kal::server
