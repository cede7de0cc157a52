#include "app/StopSignals.h"

namespace app {

namespace {

// A signal handler can reach nothing but a lock-free flag of static storage.
volatile sig_atomic_t received = 0;

void Note(int signal) {
    received = signal;
}

}  // namespace

StopSignals::StopSignals() {
    received = 0;
    struct sigaction action = {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a read or write under way finishes as ever
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGINT, &action, &previousInt_);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
}

int StopSignals::Received() {
    return received;
}

const char* StopSignals::Name(int signal) {
    return signal == SIGINT ? "SIGINT" : "SIGTERM";
}

}  // namespace app
