// Arbitrary bytes as materials.json: loading never crashes; it adds every
// material or none, and a refusal names the file, a path and a reason.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/MaterialLibrary.h"

namespace {

std::filesystem::path workFile() {
    static const std::filesystem::path file = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vh-materials-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern) / "materials.json";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (vh::Log::setEcho(false), true);
    (void)quiet;
    const auto file = workFile();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    vh::MaterialLibrary library;
    library.setContentDir(file.parent_path() / "none");  // nothing but the file under test
    std::string error;
    const bool ok = library.loadFile(file, error);
    if (!ok && error.rfind(file.string() + ": ", 0) != 0) std::abort();
    if (ok && !error.empty()) std::abort();
    return 0;
}
