/*
 * Stands in for child processes where none can exist: Start returns null with a reason, and the
 * remaining calls answer at once.
 */
#include "platform/process.h"

namespace platform {

std::string SelfExecutable() {
    return "";
}

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::string&,
                                                  const std::vector<std::string>&,
                                                  std::string* why) {
    if (why) *why = "a page in a browser starts no programs";
    return nullptr;
}

ChildProcess::~ChildProcess() = default;

// True rather than false, so a loop that waits for the end stops immediately.
bool ChildProcess::Ended() {
    return true;
}

bool ChildProcess::WaitFor(double) {
    return true;
}

void ChildProcess::Kill() {}

}  // namespace platform
