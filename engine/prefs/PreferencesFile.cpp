#include "engine/prefs/PreferencesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <nlohmann/json.hpp>

namespace vh {
namespace {

using nlohmann::json;

std::string errnoText(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Close errors matter after a write: they can report lost data.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::optional<int> intValue(const json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) return std::nullopt;
        return static_cast<int>(i);
    }
    return std::nullopt;
}

bool parseValues(const json& doc, PrefMap& out, std::string& error) {
    for (const auto& [key, value] : doc.at("ints").items()) {
        auto i = intValue(value);
        if (!i) {
            error = "int \"" + key + "\" is not a whole number in range";
            return false;
        }
        out.emplace(key, *i);
    }
    for (const auto& [key, value] : doc.at("strings").items()) {
        if (!value.is_string()) {
            error = "string \"" + key + "\" is not a string";
            return false;
        }
        if (!out.emplace(key, value.get<std::string>()).second) {
            error = "key \"" + key + "\" is both an int and a string";
            return false;
        }
    }
    return true;
}

}  // namespace

std::string PreferencesFile::serialize(const PrefMap& values) {
    json ints = json::object();
    json strings = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            ints[key] = *i;
        else
            strings[key] = std::get<std::string>(value);
    }
    json doc = {{"format", kFormat},
                {"version", kVersion},
                {"ints", std::move(ints)},
                {"strings", std::move(strings)}};
    // The store only holds valid UTF-8; replacing is a guard, never a loss.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<PrefMap> PreferencesFile::parse(std::string_view text, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = text.empty() ? "the file is empty" : "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the document is not an object";
        return std::nullopt;
    }
    for (const auto& [member, value] : doc.items()) {
        if (member != "format" && member != "version" && member != "ints" && member != "strings") {
            error = "unexpected member \"" + member + "\"";
            return std::nullopt;
        }
    }
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() || format->get<std::string>() != kFormat) {
        error = "not a preferences file";
        return std::nullopt;
    }
    auto version = doc.find("version");
    if (version == doc.end() || intValue(*version) != kVersion) {
        error = "unknown version";
        return std::nullopt;
    }
    for (const char* section : {"ints", "strings"}) {
        auto it = doc.find(section);
        if (it == doc.end() || !it->is_object()) {
            error = std::string("\"") + section + "\" is missing or not an object";
            return std::nullopt;
        }
    }
    PrefMap values;
    if (!parseValues(doc, values, error)) return std::nullopt;
    return values;
}

PreferencesFile::ReadResult PreferencesFile::read(const std::filesystem::path& file,
                                                  std::string& contents, std::string& error) {
    contents.clear();
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.ok()) {
        if (errno == ENOENT) return ReadResult::Absent;
        error = errnoText("cannot open", file);
        return ReadResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = errnoText("cannot inspect", file);
        return ReadResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = file.string() + " is not a regular file";
        return ReadResult::Failed;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errnoText("cannot read", file);
            return ReadResult::Failed;
        }
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    return ReadResult::Ok;
}

bool PreferencesFile::writeAtomically(const std::filesystem::path& file, std::string_view contents,
                                      std::string& error) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.ok()) {
        error = errnoText("cannot create", temp);
        return false;
    }
    auto fail = [&](std::string_view what) {
        error = errnoText(what, temp);
        ::unlink(temp.c_str());
        return false;
    };
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        ssize_t n = ::write(fd.get(), data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return fail("cannot sync");
    if (!fd.close()) return fail("cannot close");
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error =
            "cannot rename " + temp.string() + " to " + file.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }

    // Without this the rename itself may not survive a power cut.
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.ok() || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
        error = errnoText("cannot sync folder", folder);
        return false;
    }
    return true;
}

std::filesystem::path PreferencesFile::moveAside(const std::filesystem::path& file,
                                                 std::string& error) {
    for (int n = 1; n <= 10000; ++n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::symlink_status(aside, ec).type() !=
            std::filesystem::file_type::not_found)
            continue;
        if (::rename(file.c_str(), aside.c_str()) != 0) {
            error = errnoText("cannot rename", file);
            return {};
        }
        return aside;
    }
    error = "no free name to move " + file.string() + " to";
    return {};
}

bool PreferencesFile::isValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto cont = [&](std::size_t at, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return at < n && s[at] >= lo && s[at] <= hi;
    };
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            i += 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (!cont(i + 1)) return false;
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
            unsigned char hi = c == 0xED ? 0x9F : 0xBF;  // no surrogates
            if (!cont(i + 1, lo, hi) || !cont(i + 2)) return false;
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
            unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
            if (!cont(i + 1, lo, hi) || !cont(i + 2) || !cont(i + 3)) return false;
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

std::string PreferencesFile::toValidUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string quoted =
        json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
    return json::parse(quoted).get<std::string>();
}

}  // namespace vh
