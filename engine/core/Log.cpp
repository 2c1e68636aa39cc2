/*
 * Sends a line to stdout while echo is on, then to the installed sinks in the order they were
 * added. The sink list and the echo flag are one process-wide state behind the static Log
 * functions.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace vh {
namespace {
struct LogState {
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool echo = true;
};
// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

bool RecordingLogSink::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

int RecordingLogSink::count(std::string_view line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

// Append mode keeps what the file already holds. If the open fails, file_ is null and write()
// drops its lines.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::write(const std::string& line) {
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void Log::write(std::string_view line) {
    std::string text(line);
    auto& s = state();
    if (s.echo) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    // Copy: a sink may remove itself while writing.
    auto sinks = s.sinks;
    for (auto& sink : sinks) sink->write(text);
}

void Log::addSink(std::shared_ptr<LogSink> sink) { state().sinks.push_back(std::move(sink)); }

// Matches by pointer and drops each entry of that sink; an unknown sink changes nothing.
void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    auto& v = state().sinks;
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Log::setEcho(bool echo) { state().echo = echo; }

ScopedLogRecorder::ScopedLogRecorder() : sink_(std::make_shared<RecordingLogSink>()) {
    Log::addSink(sink_);
}

ScopedLogRecorder::~ScopedLogRecorder() { Log::removeSink(sink_); }

}  // namespace vh
