// The debug log: one line per message, to standard output. With a time source set (the
// --log-times option), each line starts with the real time since start in seconds with three
// decimals and a blank. Tests capture the lines with LogCapture.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Log {
  public:
    /// Writes one line.
    static void Debug(const std::string& line);
    /// Sends lines to sink instead of standard output; an empty sink restores standard output.
    static void SetSink(std::function<void(const std::string&)> sink);
    /// Prefixes lines with the real time source() returns, in seconds; empty turns it off.
    static void SetTimeSource(std::function<double()> source);
};

/// Collects every log line written while it lives (and still lets them through to the
/// previous sink when echo is true).
class LogCapture {
  public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The captured lines, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    /// True when some captured line contains text.
    bool Contains(const std::string& text) const;
    /// How many captured lines contain text.
    int Count(const std::string& text) const;
    /// Forgets what was captured so far.
    void Clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> previous_;
};

}  // namespace platform
