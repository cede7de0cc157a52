/*
 * Turns each event into one JSON object and appends it to a file that is opened on first use;
 * while the open fails, each later Append tries again.
 */
#include "platform/sim/JsonLinesLog.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace platform::sim {

JsonLinesLog::JsonLinesLog(std::string path, const SimTimeline& timeline)
    : path_(std::move(path)), timeline_(timeline) {}

bool JsonLinesLog::Open() {
    if (out_.is_open()) return true;
    std::error_code ec;
    // The error code goes unread: if the folder is really missing, the open below fails, and that
    // result decides.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    out_.open(path_, std::ios::binary | std::ios::app);
    return out_.is_open();
}

void JsonLinesLog::Append(const std::string& event) {
    if (!Open()) {
        if (!reported_) Log::Debug("Analytics (simulated): cannot write " + path_);
        reported_ = true;
        return;
    }
    nlohmann::ordered_json line;
    // For example, 1.23456 becomes 1234.56, rounds to 1235 and is written as 1.235.
    line["time"] = std::round(timeline_.Now() * 1000) / 1000;  // milliseconds are plenty
    line["event"] = event;
    out_ << line.dump() << '\n';
    out_.flush();
    if (!out_ && !reported_) {
        Log::Debug("Analytics (simulated): cannot write " + path_);
        reported_ = true;
    }
}

}  // namespace platform::sim
