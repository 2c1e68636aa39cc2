#pragma once
// The game's diagnostic log: plain lines, no levels. Lines go to every sink;
// with no sink installed they go to stdout.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& line) = 0;
};

// Keeps every line, for tests and for the scenario runner's log expectations.
class RecordingLogSink : public LogSink {
public:
    void write(const std::string& line) override { lines_.push_back(line); }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;
    int count(std::string_view line) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool ok() const { return file_ != nullptr; }
    void write(const std::string& line) override;

private:
    std::FILE* file_ = nullptr;
};

class Log {
public:
    static void write(std::string_view line);
    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);
    // When false, lines reach only the installed sinks (tests keep stdout quiet).
    static void setEcho(bool echo);
};

// Installs a recording sink for the lifetime of the object.
class ScopedLogRecorder {
public:
    ScopedLogRecorder();
    ~ScopedLogRecorder();
    ScopedLogRecorder(const ScopedLogRecorder&) = delete;
    ScopedLogRecorder& operator=(const ScopedLogRecorder&) = delete;
    const RecordingLogSink& sink() const { return *sink_; }
    bool contains(std::string_view line) const { return sink_->contains(line); }
    int count(std::string_view line) const { return sink_->count(line); }
    const std::vector<std::string>& lines() const { return sink_->lines(); }
    void clear() { sink_->clear(); }

private:
    std::shared_ptr<RecordingLogSink> sink_;
};

}  // namespace vh
