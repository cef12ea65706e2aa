// The test world's passcards: RoboForm's first line ("URL3:ver1:" and the
// address, ended by a 0x01 byte), then sample fields as "name=value" lines.
#pragma once

#include <string>
#include <vector>

namespace world {

struct Passcard {
    std::string address;              // empty when the file has no passcard header
    std::vector<std::string> fields;  // "name=value", in file order
};

// path is UTF-8.
Passcard ReadPasscard(const std::string& path);

}  // namespace world
