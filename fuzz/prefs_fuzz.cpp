// Arbitrary bytes as a preferences file: loading never crashes, a file that
// loads saves and reloads as the same store, and one that does not is moved aside.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

namespace {

namespace fs = std::filesystem;

struct Workspace {
    Workspace() {
        std::string pattern = (fs::temp_directory_path() / "vh-prefs-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        vh::Log::setEcho(false);
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    fs::path data() const { return dir / "data"; }
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

void check(bool ok) {
    if (!ok) std::abort();
}

// The serialized form must parse back to the same values and the same text.
void checkTextRoundTrip(const vh::PrefMap& values) {
    const std::string text = vh::PreferencesFile::serialize(values);
    std::string error;
    auto again = vh::PreferencesFile::parse(text, error);
    check(again && *again == values);
    check(vh::PreferencesFile::serialize(*again) == text);
}

// Through the files: open, force a save of what loaded, open again.
void checkFileRoundTrip(std::string_view bytes, const std::optional<vh::PrefMap>& parsed) {
    static vh::Engine engine;
    const fs::path data = workspace().data();
    fs::remove_all(data);
    fs::create_directory(data);
    std::ofstream(data / "prefs.json", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    vh::Preferences prefs(engine);
    prefs.open(data);
    const bool loaded = prefs.movedAsidePath().empty();
    check(loaded == parsed.has_value());
    if (!loaded) {
        check(prefs.entries().empty() && !fs::exists(data / "prefs.json"));
        return;
    }
    check(prefs.entries() == *parsed);

    const vh::PrefMap values = prefs.entries();
    prefs.clear();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            prefs.setInt(key, *i);
        else
            prefs.setString(key, std::get<std::string>(value));
    }
    check(prefs.entries() == values);
    check(prefs.flush());

    vh::Preferences reloaded(engine);
    reloaded.open(data);
    check(reloaded.movedAsidePath().empty() && reloaded.entries() == values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto parsed = vh::PreferencesFile::parse(bytes, error);
    check(parsed.has_value() || !error.empty());
    if (parsed) checkTextRoundTrip(*parsed);
    checkFileRoundTrip(bytes, parsed);
    check(vh::PreferencesFile::isValidUtf8(vh::PreferencesFile::toValidUtf8(bytes)));
    return 0;
}
