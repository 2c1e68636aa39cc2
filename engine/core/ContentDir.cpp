/*
 * Keeps one process-wide folder; while it is empty, get() reads the environment afresh on each
 * call and treats an empty variable as unset.
 */
#include "engine/core/ContentDir.h"

#include <cstdlib>

namespace vh {

namespace {
std::filesystem::path& chosen() {
    // Built on first use, so set() works even during static initialization.
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

std::filesystem::path ContentDir::get() {
    if (!chosen().empty()) return chosen();
    if (const char* dir = std::getenv("VH_CONTENT_DIR"); dir && *dir) return dir;
    if (const char* dir = std::getenv("VH_SOURCE_DIR"); dir && *dir)
        return std::filesystem::path(dir) / "content";
    return "content";
}

void ContentDir::set(std::filesystem::path dir) { chosen() = std::move(dir); }

}  // namespace vh
