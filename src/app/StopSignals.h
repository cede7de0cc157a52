// SIGTERM and SIGINT end a run as a quit does: the frame loop sees the signal between two
// frames and leaves, so the run is kept, the screenshot and the state file are written and the
// data folder is closed as at any other end. The handler only notes the signal (the one thing
// a signal handler may safely do); the loop reads it.
#pragma once

#include <signal.h>

namespace app {

class StopSignals {
  public:
    /// Catches SIGTERM and SIGINT from now on, forgetting any signal noted before.
    StopSignals();
    /// Puts back the handlers there were before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// The signal that asked the run to end (SIGTERM or SIGINT), or 0.
    static int Received();
    /// "SIGTERM" or "SIGINT".
    static const char* Name(int signal);

  private:
    struct sigaction previousTerm_ = {};
    struct sigaction previousInt_ = {};
};

}  // namespace app
