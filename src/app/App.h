// The hilldash program: the command line, the data folder, the engine with its modules, the
// game's content, the script runner and the frame loop, and what is written at exit.
#pragma once

#include <string>
#include <vector>

namespace app {

/// Runs the game with a command line; returns the process exit code (2 for a bad command line
/// or script, 1 when the game cannot start, 0 otherwise).
int Main(int argc, char** argv);

/// The same with the arguments after the program name.
int Run(const std::vector<std::string>& args);

}  // namespace app
