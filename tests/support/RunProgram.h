#pragma once
// Runs a shell command and keeps what it printed (stdout and stderr together)
// and how it exited, for tests of the real program.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vh::testing {

struct ProgramResult {
    int status = -1;     // the exit status; -1 when it did not exit by itself
    std::string output;  // stdout and stderr together
};

// `s` as one word of a shell command line, whatever it holds.
inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline ProgramResult runCommand(const std::string& command) {
    ProgramResult r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace vh::testing
