/*
 * Hands each run to a child process and turns its one-line answer into a verdict. Verify claims a
 * free slot, spawns a process there if it has none, sends the run as a length-prefixed frame,
 * polls for the answer until the deadline and frees the slot. The mutex is not held while a run is
 * being checked, so several runs go on side by side. A process that fails on a run is killed and
 * its slot emptied, and the next run to take that slot starts another.
 */
#include "VerifierPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace server {

namespace {

using Clock = std::chrono::steady_clock;

// A pipe may take only part of the data, so the loop advances by what was written until nothing is
// left. An interrupted write is repeated; any other failure gives false, with part of the data
// possibly sent already.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t put = write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

// Puts the length in front as four bytes, lowest first: 300 bytes (0x12c) get the prefix 2c 01 00
// 00. The worker can thus tell where a run ends while its input stays open for the next one.
std::string Frame(const std::string& bytes) {
    const auto n = static_cast<uint32_t>(bytes.size());
    std::string frame = {static_cast<char>(n & 0xff), static_cast<char>(n >> 8 & 0xff),
                         static_cast<char>(n >> 16 & 0xff), static_cast<char>(n >> 24 & 0xff)};
    return frame + bytes;
}

// Rounds down to whole milliseconds and never goes below 0, because poll takes a negative timeout
// as "wait forever". With 0.9 ms left it gives 0, and poll then only looks at what is already
// there.
int MillisLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

// Answers are short; a worker that writes more than this without a line break is broken.
constexpr size_t kMaxAnswerBytes = 64 * 1024;

}  // namespace

// For a server at /opt/game/hilldash-server this gives /opt/game/hilldash-verify, whatever the
// current directory is. The bare name is the fallback when the link cannot be read.
std::string DefaultVerifierProgram() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "hilldash-verify";
    return (self.parent_path() / "hilldash-verify").string();
}

// workers_ is sized from settings_, not from the parameter, which has been moved from by then;
// this relies on settings_ being declared first. The vector keeps its size afterwards, so pointers
// to its elements stay valid. No process is started here.
VerifierPool::VerifierPool(VerifierSettings settings)
    : settings_(std::move(settings)),
      workers_(static_cast<size_t>(std::max(1, settings_.workers))) {
    // A worker that died leaves a closed pipe: writing to it must fail, not end the server.
    signal(SIGPIPE, SIG_IGN);
}

VerifierPool::~VerifierPool() {
    for (Worker& worker : workers_) Kill(worker);
}

int VerifierPool::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

// A run that never reached a worker is "not checked" and may be sent again; once Ask has begun
// sending it, a failure refuses the run itself. Each path that took a worker gives it back, or the
// pool would lose a slot for good.
RunVerdict VerifierPool::Verify(const std::string& bytes, double runSeconds) {
    Worker* worker = TakeWorker();
    if (!worker) return NotChecked("every run checker is busy; send the run again later");
    if (worker->pid < 0 && !Start(*worker)) {
        GiveBack(worker);
        return NotChecked("the run checker cannot be started");
    }
    RunVerdict verdict = Ask(*worker, bytes, runSeconds > 0 ? runSeconds : settings_.runSeconds);
    GiveBack(worker);
    return verdict;
}

VerifierPool::Worker* VerifierPool::TakeWorker() {
    std::unique_lock lock(mutex_);
    Worker* found = nullptr;
    const auto wait = std::chrono::duration<double>(settings_.queueSeconds);
    // The condition is tested under the lock before the first wait and after each wake-up, so a
    // free worker is taken without waiting. The search starts at the front, so low slots are
    // reused before further processes are started. When queueSeconds run out, found is still null.
    freed_.wait_for(lock, wait, [&] {
        for (Worker& worker : workers_)
            if (!worker.busy) return (found = &worker) != nullptr;
        return false;
    });
    if (found) found->busy = true;
    return found;
}

void VerifierPool::GiveBack(Worker* worker) {
    {
        std::lock_guard lock(mutex_);
        worker->busy = false;
    }
    // One freed worker can serve one waiting run, so waking a single thread is enough.
    freed_.notify_one();
}

namespace {

// A fresh folder for a worker to play in; empty when none could be made.
std::string MakeScratchFolder() {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "hilldash-verify-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern itself, so the same string is
    // returned as the folder's path.
    if (ec || !mkdtemp(pattern.data())) return "";
    return pattern;
}

void RemoveFolder(const std::string& folder) {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

}  // namespace

bool VerifierPool::Start(Worker& worker) {
    // A worker killed on a run cannot tidy up after itself: its folder is the pool's.
    const std::string folder = MakeScratchFolder();
    if (folder.empty()) return false;
    int in[2], out[2];
    // Close-on-exec keeps these ends out of workers spawned at the same time by other threads. A
    // copy held there would keep a pipe open after its own worker died, and the read in Ask would
    // not see the end.
    if (pipe2(in, O_CLOEXEC) != 0) {
        RemoveFolder(folder);
        return false;
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        RemoveFolder(folder);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates on standard input and output do not carry the close-on-exec flag, so they are
    // what the worker keeps of the pipes.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> argv;
    // argv holds bare pointers into settings_ and the two local strings, which must therefore live
    // until posix_spawn returns. The list has to end in a null pointer.
    argv.push_back(settings_.program.data());
    for (std::string& arg : settings_.args) argv.push_back(arg.data());
    std::string dataDirOption = "--data-dir", dataDir = folder;
    argv.push_back(dataDirOption.data());
    argv.push_back(dataDir.data());
    argv.push_back(nullptr);
    // The server blocks its stop signals and ignores SIGPIPE; a worker starts with neither.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, reset;
    sigemptyset(&none);
    sigemptyset(&reset);
    sigaddset(&reset, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &reset);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, settings_.program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The worker has its own copies of these ends. Were the server to keep out[1] open, reading
    // from a dead worker would block instead of reporting the end.
    close(in[0]);
    close(out[1]);
    if (failed != 0) {
        close(in[1]);
        close(out[0]);
        RemoveFolder(folder);
        return false;
    }
    worker.folder = folder;
    worker.pid = pid;
    worker.toWorker = in[1];
    worker.fromWorker = out[0];
    worker.pending.clear();
    std::lock_guard lock(mutex_);
    ++started_;
    return true;
}

void VerifierPool::Kill(Worker& worker) {
    if (worker.pid < 0) return;
    // SIGKILL cannot be caught or ignored, so a hung worker ends too and waitpid returns. Waiting
    // also clears the process table entry, and the folder is removed only once nothing can write
    // to it.
    kill(worker.pid, SIGKILL);
    while (waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    close(worker.toWorker);
    close(worker.fromWorker);
    RemoveFolder(worker.folder);
    const bool busy = worker.busy;
    worker = Worker{};
    worker.busy = busy;
}

RunVerdict VerifierPool::Ask(Worker& worker, const std::string& bytes, double runSeconds) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(runSeconds));
    const std::string frame = Frame(bytes);
    if (!WriteAll(worker.toWorker, frame.data(), frame.size())) {
        Kill(worker);
        return Refused("the run checker stopped on this run");
    }
    for (;;) {
        // An answer can arrive in pieces, so pending is searched for a line break before each
        // further read. What follows the break stays in pending.
        if (const size_t end = worker.pending.find('\n'); end != std::string::npos) {
            const std::string line = worker.pending.substr(0, end);
            worker.pending.erase(0, end + 1);
            if (auto verdict = ParseVerdictLine(line)) return *verdict;
            Kill(worker);
            return Refused("the run checker gave no verdict on this run");
        }
        pollfd ready{worker.fromWorker, POLLIN, 0};
        const int waited = poll(&ready, 1, MillisLeft(deadline));
        if (waited < 0 && errno == EINTR) continue;
        if (waited == 0) {
            Kill(worker);
            return Refused("the run did not end within the time a run may take to check");
        }
        char chunk[4096];
        // A poll error counts as a failed read (-1), and 0 means the worker closed its output;
        // both end the worker. The size test comes before the append, so pending can exceed the
        // limit by at most one chunk.
        const ssize_t got = waited > 0 ? read(worker.fromWorker, chunk, sizeof chunk) : -1;
        if (got <= 0 || worker.pending.size() > kMaxAnswerBytes) {
            Kill(worker);
            return Refused("the run checker stopped on this run");
        }
        worker.pending.append(chunk, static_cast<size_t>(got));
    }
}

}  // namespace server
