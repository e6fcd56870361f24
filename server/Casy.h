#pragma once

// Times as the program writes them: local "yyyy-mm-dd hh:mm:ss", whole seconds. In this fixed form text order
// is time order, so the service compares them as texts once they are checked.

#include <ctime>
#include <string>

namespace kal::server {

bool je_cas(const std::string& s);
std::string cas_z(std::time_t t);
std::string den_z(std::time_t t); // "yyyy-mm-dd", local

} // namespace kal::server
