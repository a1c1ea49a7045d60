// Running other programs: never through a shell, so no argument can turn
// into a second command. argv[0] is looked up on PATH.
#pragma once
#include <string>
#include <vector>

// Runs the program with the terminal handed to it and waits for its end.
// The exit status (128 + the signal when a signal ended it), or -1 when
// the program could not be started.
int RunProgram(const std::vector<std::string>& argv);

// A program started with a pipe as its standard input (a printer command).
struct PipedProgram {
  int pid = -1;
  int inputFd = -1;  // write end; the program's output goes to /dev/null
};

// Starts it; 0, or the system's error number when it could not be
// started. From then on SIGPIPE is ignored, so writing after the program
// ended is an EPIPE error, not the end of this program.
int StartPipedProgram(const std::vector<std::string>& argv, PipedProgram& program);
// Closes the pipe and waits: the exit status as RunProgram gives it, -1
// when nothing was running.
int FinishPipedProgram(PipedProgram& program);
