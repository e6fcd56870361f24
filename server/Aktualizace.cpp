#include "Aktualizace.h"

#include "Casy.h"

#include <httplib.h>
#include <sys/stat.h>

#include <sstream>

namespace kal::server {

namespace {

// A path the program asks for, below the files folder; anything that could leave it names no file.
bool bezpecna_cesta(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos || p.find('\0') != std::string::npos)
        return false;
    std::istringstream s(p);
    for (std::string cast; std::getline(s, cast, '/');)
        if (cast.empty() || cast == "." || cast == "..")
            return false;
    return true;
}

} // namespace

std::string Casy_souboru(const std::filesystem::path& slozka, const std::string& soubory) {
    std::string odpoved;
    std::istringstream s(soubory);
    bool prvni = true;
    for (std::string cesta; std::getline(s, cesta, '|');) {
        if (!prvni)
            odpoved += '|';
        prvni = false;
        struct stat st {};
        const std::string soubor = (slozka / "aktualizace" / "kalamarnik" / cesta).string();
        if (bezpecna_cesta(cesta) && ::stat(soubor.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            odpoved += cas_z(st.st_mtime);
    }
    return odpoved;
}

bool Pripojit_aktualizace(httplib::Server& server, const std::filesystem::path& slozka) {
    server.Post("/aktualizace/kalamarnik/kontrola.php", [slozka](const httplib::Request& req, httplib::Response& res) {
        const std::string soubory =
            req.has_file("soubory") ? req.get_file_value("soubory").content : req.get_param_value("soubory");
        res.set_content(Casy_souboru(slozka, soubory), "text/plain; charset=utf-8");
    });
    // The mount point refuses ".." itself and answers HEAD with the length of the file.
    return server.set_mount_point("/", slozka.string());
}

} // namespace kal::server
