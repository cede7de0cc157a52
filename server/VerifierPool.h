// The server's verifier workers: hilldash-verify processes, each checking one run at a time.
// A run goes to a free worker (started when it is first needed, or again after it died); a
// worker that crashes on a run, answers nonsense or overruns the run's time is killed and
// the run refused, and the next run gets a fresh worker. The server itself never plays a
// run: whatever a file does to the game, it does it to a worker.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "RunVerdict.h"

namespace server {

struct VerifierSettings {
    std::string program;            ///< the hilldash-verify executable
    std::vector<std::string> args;  ///< its arguments
    int workers = 2;                ///< processes at most, each checking one run at a time
    double runSeconds = 10;         ///< wall-clock seconds one run may take
    double queueSeconds = 30;       ///< the longest a run waits for a free worker
};

class VerifierPool {
  public:
    explicit VerifierPool(VerifierSettings settings);
    /// Ends every worker.
    ~VerifierPool();
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

    /// The verdict on the bytes of one replay file (safe from any thread), given runSeconds
    /// of wall-clock time (the settings' when not given).
    RunVerdict Verify(const std::string& bytes, double runSeconds = 0);
    /// Workers started so far, the ones that died and were replaced included.
    int started() const;

  private:
    struct Worker {
        pid_t pid = -1;
        int toWorker = -1;    // its standard input
        int fromWorker = -1;  // its standard output
        std::string pending;  // bytes of an answer read so far
        std::string folder;   // its scratch data folder, removed after it
        bool busy = false;
    };

    Worker* TakeWorker();
    void GiveBack(Worker* worker);
    bool Start(Worker& worker);
    void Kill(Worker& worker);
    RunVerdict Ask(Worker& worker, const std::string& bytes, double runSeconds);

    VerifierSettings settings_;
    mutable std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<Worker> workers_;
    int started_ = 0;
};

/// hilldash-verify beside the running executable.
std::string DefaultVerifierProgram();

}  // namespace server
