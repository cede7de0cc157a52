// hilldash-verify: drives submitted runs again for hilldash-server. As a worker (no file
// named) it reads runs from its standard input, each a 4-byte little-endian length and the
// replay file's bytes, and answers each with one JSON line on its standard output:
//   {"verified": true, "gameVersion", "stage", "car", "tuning", "ending", "distance", "coins",
//    "steps"}  or  {"verified": false, "reason": "..."}
// It ends at the end of its input. `hilldash-verify FILE...` checks files and prints the same
// lines. --data-dir DIR plays in DIR and removes it at the end (the server's pool makes one
// for each worker, and removes it itself after a worker it killed); without it the checker
// makes a scratch folder of its own. --abort-on-car N makes it abort on a run of car N (how the
// tests plant a crash).
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "RunCheck.h"
#include "RunVerdict.h"
#include "replay/ReplayFile.h"

namespace {

struct VerifyOptions {
    std::vector<std::string> files;
    std::string dataDir;  // the scratch data folder, when the caller gives one
    std::optional<int> abortOnCar;
};

bool ReadFully(int fd, char* out, size_t count) {
    while (count > 0) {
        const ssize_t got = read(fd, out, count);
        if (got <= 0) return false;
        out += got;
        count -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteFully(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// The next run on fd: its bytes, or none at the end of the input. A run longer than any
// replay is read past and answered with an empty text, which the check refuses.
std::optional<std::string> NextRun(int fd) {
    unsigned char head[4];
    if (!ReadFully(fd, reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    const uint32_t length = head[0] | head[1] << 8 | head[2] << 16 | uint32_t{head[3]} << 24;
    std::string bytes(std::min<size_t>(length, replay::kMaxReplayBytes + 1), '\0');
    if (!ReadFully(fd, bytes.data(), bytes.size())) return std::nullopt;
    for (size_t left = length - bytes.size(); left > 0;) {
        char sink[4096];
        const size_t take = std::min(left, sizeof sink);
        if (!ReadFully(fd, sink, take)) return std::nullopt;
        left -= take;
    }
    return bytes;
}

server::RunVerdict Check(server::RunCheck& check, const std::string& bytes,
                         const VerifyOptions& options) {
    if (options.abortOnCar) {
        std::string why;
        if (auto run = replay::Decode(bytes, &why); run && run->setup.car == *options.abortOnCar)
            std::abort();
    }
    return check.Check(bytes);
}

int Serve(server::RunCheck& check, int answers, const VerifyOptions& options) {
    while (auto bytes = NextRun(STDIN_FILENO)) {
        if (!WriteFully(answers, server::VerdictLine(Check(check, *bytes, options)) + "\n"))
            return 1;
    }
    return 0;
}

int CheckFiles(server::RunCheck& check, int answers, const VerifyOptions& options) {
    int code = 0;
    for (const std::string& path : options.files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const server::RunVerdict verdict =
            in ? Check(check, bytes.str(), options) : server::Refused("cannot read " + path);
        if (!verdict.verified) code = 1;
        WriteFully(answers, server::VerdictLine(verdict) + "\n");
    }
    return code;
}

std::optional<VerifyOptions> Parse(int argc, char** argv) {
    VerifyOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else if (arg == "--abort-on-car" && i + 1 < argc) {
            int car = 0;
            const std::string value = argv[++i];
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), car);
            if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
            options.abortOnCar = car;
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            options.files.push_back(arg);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = Parse(argc, argv);
    if (!options) {
        std::cerr << "usage: hilldash-verify [--data-dir DIR] [--abort-on-car N] [FILE...]\n";
        return 2;
    }
    // The answers own the standard output: whatever else the game prints goes to the error
    // stream, so no stray line can pass for an answer.
    const int answers = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    int code = 0;
    {
        server::RunCheck check(options->dataDir);
        if (!check.problem().empty()) {
            std::cerr << "hilldash-verify: " << check.problem() << "\n";
            code = 1;
        } else {
            code = options->files.empty() ? Serve(check, answers, *options)
                                          : CheckFiles(check, answers, *options);
        }
    }
    // The end of the input is the end of the pool's need for the folder, however the pool
    // ended (a server killed outright closes the input too).
    std::error_code ec;
    if (!options->dataDir.empty()) std::filesystem::remove_all(options->dataDir, ec);
    return code;
}
