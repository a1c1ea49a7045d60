// Running other programs: never through a shell, so no argument can turn
// into a second command. argv[0] is looked up on PATH.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Runs the program with this process's standard streams (a caller on the
// screen suspends the terminal around it) and waits for its end, deaf
// meanwhile to the keys that would stop it. The exit status (128 + the signal when a signal ended it), or -1 when
// the program could not be started.
int RunProgram(const std::vector<std::string>& argv);

// A program started with a pipe as its standard input (a print command).
// Its standard output goes to /dev/null, so it cannot write over the
// screen; what it writes to its error output is kept for its caller.
struct PipedProgram {
  int pid = -1;
  int inputFd = -1;  // write end
  int errorFd = -1;  // its error output, read back when it has ended
};

// Starts it; 0, or the system's error number when it could not be
// started. From then on SIGPIPE is ignored, so writing after the program
// ended is an EPIPE error, not the end of this program.
int StartPipedProgram(const std::vector<std::string>& argv, PipedProgram& program);
// Closes the pipe and waits: the exit status as RunProgram gives it, -1
// when nothing was running. errorLine: the first line the program wrote
// to its error output (as it wrote it), empty when it wrote none.
int FinishPipedProgram(PipedProgram& program, std::string& errorLine);

// Runs the program with nothing on its standard input and its error output
// dropped, and waits: its exit status as RunProgram gives it, and the
// first limit bytes of what it wrote to its standard output.
int RunProgramForOutput(const std::vector<std::string>& argv, std::string& output, std::size_t limit);
// Whether PATH holds an executable file of that name.
bool ProgramOnPath(std::string_view name);
