/*
 * Sends each log line to one process-wide sink, or to standard output when none is set. Sink and
 * TimeSource hold the shared state in function-local statics, so code that logs during start-up
 * finds them built. A LogCapture puts itself in the sink's place and restores the earlier one when
 * destroyed, so captures nest and must end in reverse order.
 */
#include "platform/log.h"

#include <cstdio>

namespace platform {

namespace {
std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
std::function<double()>& TimeSource() {
    static std::function<double()> source;
    return source;
}
void WriteStdout(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line so that lines already logged are not lost in a crash.
    std::fflush(stdout);
}
}  // namespace

void Log::Debug(const std::string& line) {
    std::string text = line;
    if (TimeSource()) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "%.3f ", TimeSource()());
        text = prefix + text;
    }
    if (Sink()) {
        Sink()(text);
    } else {
        WriteStdout(text);
    }
}

void Log::SetSink(std::function<void(const std::string&)> sink) {
    Sink() = std::move(sink);
}

void Log::SetTimeSource(std::function<double()> source) {
    TimeSource() = std::move(source);
}

LogCapture::LogCapture(bool echo) : previous_(Sink()) {
    auto previous = previous_;
    Sink() = [this, echo, previous](const std::string& line) {
        lines_.push_back(line);
        if (!echo) return;
        if (previous) {
            previous(line);
        } else {
            WriteStdout(line);
        }
    };
}

LogCapture::~LogCapture() {
    Sink() = previous_;
}

bool LogCapture::Contains(const std::string& text) const {
    return Count(text) > 0;
}

int LogCapture::Count(const std::string& text) const {
    int n = 0;
    // A line counts once however often it contains text.
    for (const auto& l : lines_) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace platform
