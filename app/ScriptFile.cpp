/*
 * Loads a whole script into memory and prints its error list with control bytes escaped. Reading
 * goes chunk by chunk and ends either with the complete text or with an empty one and a reason.
 * Printing passes both the path and each message through the same escaping and shortening. No
 * state is kept between calls.
 */
#include "app/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/prefs/PreferencesFile.h"

namespace vh::app {

bool ScriptFile::read(const std::string& path, std::string& text, std::string& reason) {
    text.clear();
    // Blocking on purpose: a pipe (--script <(make-scenario)) is a fine source.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) reason = std::strerror(errno);
    // Opening a folder read-only succeeds, so it is caught here, before a read would fail on it.
    if (ok && S_ISDIR(st.st_mode)) {
        reason = "it is a folder, not a file";
        ok = false;
    }
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal came before any data did, so the read is simply repeated.
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            ok = false;
        } else if (text.size() + static_cast<std::size_t>(n) > kMaxBytes) {
            // The size is checked as data arrives, since a pipe has no length to ask for up front;
            // exactly kMaxBytes still passes.
            reason = "it is larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
            ok = false;
        } else {
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (ok) {
        if (auto nul = text.find('\0'); nul != std::string::npos) {
            reason = "it is not a text file (a zero byte at offset " + std::to_string(nul) + ")";
            ok = false;
        }
    }
    // A failure midway leaves no partial text for the caller to run.
    if (!ok) text.clear();
    return ok;
}

std::string ScriptFile::printable(const std::string& line) {
    std::string out;
    const std::string valid = PreferencesFile::toValidUtf8(line);
    // A line the conversion alters held invalid bytes; the original is then walked, so the escapes
    // show what was really there.
    const bool hadInvalid = valid != line;
    const std::string& from = hadInvalid ? line : valid;
    // The limit counts output bytes and can be overrun slightly: at 199, a four-byte escape still
    // goes in whole and gives 203.
    std::size_t i = 0;
    for (; i < from.size(); ++i) {
        const auto c = static_cast<unsigned char>(from[i]);
        // Cut between characters, never inside one.
        if (out.size() >= kShownLineLength && (hadInvalid || (c & 0xC0) != 0x80)) break;
        // Valid UTF-8 passes; in a line that is not, every high byte is escaped.
        if (c < 0x20 || c == 0x7f || (hadInvalid && c >= 0x80)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (i < from.size()) out += "...";
    return out;
}

void ScriptFile::printErrors(std::ostream& out, const std::string& path,
                             const std::vector<std::string>& errors) {
    // With 12 errors, 10 are printed and the closing line says 2 more, 12 in all.
    const std::size_t shown = std::min(errors.size(), kShownErrors);
    for (std::size_t i = 0; i < shown; ++i)
        out << printable(path) << ": " << printable(errors[i]) << "\n";
    if (errors.size() > shown)
        out << printable(path) << ": ... and " << errors.size() - shown << " more errors ("
            << errors.size() << " in all)\n";
}

}  // namespace vh::app
