// Arbitrary bytes as a scenario file: parsing never crashes or hangs, a refusal
// gives one reason per bad line, and an accepted file gives a command per
// instruction with its line number in order.
// fuzz-sources: app/Scenario.cpp app/ObjectPath.cpp
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Scenario.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (vh::Log::setEcho(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    vh::app::Scenario scenario;
    std::vector<std::string> errors;
    const bool ok = vh::app::Scenario::parse(text, scenario, errors);
    if (ok != errors.empty()) std::abort();
    for (const std::string& e : errors)
        if (e.rfind("line ", 0) != 0) std::abort();
    int last = 0;
    for (const auto& c : scenario.commands) {
        if (c.line < last || c.line < 1) std::abort();
        last = c.line;
    }
    return 0;
}
