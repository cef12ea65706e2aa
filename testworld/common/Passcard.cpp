/*
 * Reads a passcard file. The first line must begin with the header, and the address is taken from
 * what follows it; every later line holding an equals sign becomes a field.
 */
#include "common/Passcard.h"

#include "toolkit/Text.h"

#include <filesystem>
#include <fstream>

namespace world {

namespace {
constexpr char kHeader[] = "URL3:ver1:";
}

Passcard ReadPasscard(const std::string& path) {
    Passcard passcard;
    std::ifstream file(std::filesystem::path(toolkit::WideText(path)), std::ios::binary);
    std::string line;
    if (!std::getline(file, line) || line.rfind(kHeader, 0) != 0) return passcard;
    line.erase(0, sizeof kHeader - 1);
    passcard.address = line.substr(0, line.find_first_of("\x01\r"));
    while (std::getline(file, line)) {
        // The file is read in binary mode, so Windows line ends leave a trailing carriage return,
        // which is dropped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('=') != std::string::npos) passcard.fields.push_back(line);
    }
    return passcard;
}

}  // namespace world
