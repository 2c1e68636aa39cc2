#pragma once
// A file's bytes written and read whole, for tests that plant and inspect saves.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vh::test {

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace vh::test
