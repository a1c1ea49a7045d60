/*
 * Starts real programs in three ways: waiting for the status alone, feeding input through a pipe,
 * and capturing output up to a limit. It also checks the search for a program on PATH. Scratch
 * names carry the process id, so test processes running at the same time do not share files.
 */
#include "platform/system/exec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RunProgram, ReturnsTheExitStatusOrMinusOneWhenItCannotStart) {
  EXPECT_EQ(RunProgram({"sh", "-c", "exit 3"}), 3);
  EXPECT_EQ(RunProgram({"true"}), 0);
  // Signal 15 ends the shell, which is reported as 128 + 15 = 143, apart from the -1 of a program
  // that never started.
  EXPECT_EQ(RunProgram({"sh", "-c", "kill -TERM $$"}), 128 + 15);
  EXPECT_EQ(RunProgram({"/no/such/program"}), -1);
  EXPECT_EQ(RunProgram({"no-such-program-on-path"}), -1);
  EXPECT_EQ(RunProgram({}), -1);
  EXPECT_EQ(RunProgram({""}), -1);
}

TEST(RunProgram, PassesArgumentsVerbatim) {
  fs::path out = fs::temp_directory_path() / ("exec_test_args." + std::to_string(getpid()));
  // The path becomes $0 and the last three arguments $@, each printed with a "|" after it; they
  // arrive unsplit and unexpanded.
  EXPECT_EQ(RunProgram({"sh", "-c", "printf '%s|' \"$@\" > \"$0\"", out.string(), "a b", "$(echo x)", "*"}), 0);
  EXPECT_EQ(ReadAll(out), "a b|$(echo x)|*|");
  fs::remove(out);
}

TEST(PipedProgram, ReceivesTheBytesAndReportsItsStatusAndFirstErrorLine) {
  fs::path out = fs::temp_directory_path() / ("exec_test_pipe." + std::to_string(getpid()));
  PipedProgram program;
  ASSERT_EQ(StartPipedProgram({"sh", "-c", "echo noise; cat > \"$0\"; echo 'first: error' >&2; echo second >&2; exit 4",
                               out.string()},
                              program),
            0);
  std::string bytes = "line\r\n\x1B\x0F";
  ASSERT_EQ(write(program.inputFd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  std::string errorLine;
  // The script's cat waits for end of input, so finishing must close the pipe before it waits, or
  // neither side would go on.
  EXPECT_EQ(FinishPipedProgram(program, errorLine), 4);
  EXPECT_EQ(errorLine, "first: error");  // its standard output went nowhere
  EXPECT_EQ(ReadAll(out), bytes);
  EXPECT_EQ(program.pid, -1);
  EXPECT_EQ(FinishPipedProgram(program, errorLine), -1);
  EXPECT_EQ(errorLine, "");
  fs::remove(out);
}

TEST(PipedProgram, AVanishedReaderIsAnErrorNotTheEnd) {
  PipedProgram program;
  ASSERT_EQ(StartPipedProgram({"true"}, program), 0);
  // Writes succeed into the pipe until the reader has gone, then fail.
  char block[4096] = {};
  errno = 0;
  // true never reads, so once it exits the pipe has no reader and write returns -1; a fatal
  // SIGPIPE would end the tests here.
  while (write(program.inputFd, block, sizeof block) > 0) {
  }
  EXPECT_EQ(errno, EPIPE);
  std::string errorLine;
  EXPECT_EQ(FinishPipedProgram(program, errorLine), 0);
}

TEST(PipedProgram, AProgramThatCannotStartGivesTheErrorNumber) {
  PipedProgram program;
  EXPECT_EQ(StartPipedProgram({"/no/such/printer-command"}, program), ENOENT);
  EXPECT_EQ(program.pid, -1);
  EXPECT_EQ(program.inputFd, -1);
}
TEST(RunProgramForOutput, GivesItsOutputAndStatusWithNothingOnItsInput) {
  std::string output;
  // cat comes first in the script and would wait for ever on an input left open; here it meets the
  // end at once.
  EXPECT_EQ(RunProgramForOutput({"sh", "-c", "cat; echo out; echo error >&2; exit 5"}, output, 100), 5);
  EXPECT_EQ(output, "out\n");  // its input was empty, its error output went nowhere
  // The program writes 11 bytes with its newline and 4 are kept; the cut does not change its
  // status.
  EXPECT_EQ(RunProgramForOutput({"sh", "-c", "echo 0123456789"}, output, 4), 0);
  EXPECT_EQ(output, "0123");
  // The output still holds "0123" from the call before, and a failed start clears it.
  EXPECT_EQ(RunProgramForOutput({"/no/such/program"}, output, 100), -1);
  EXPECT_EQ(output, "");
}

TEST(ProgramOnPath, FindsOnlyExecutableFiles) {
  fs::path dir = fs::temp_directory_path() / ("exec_test_path." + std::to_string(getpid()));
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "plain") << "#!/bin/sh\n";
  std::ofstream(dir / "tool") << "#!/bin/sh\n";
  fs::permissions(dir / "tool", fs::perms::owner_all);
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", ("/no/such/dir:" + dir.string()).c_str(), 1);
  // Found in the second entry, so a missing directory earlier on PATH does not stop the search.
  EXPECT_TRUE(ProgramOnPath("tool"));
  EXPECT_FALSE(ProgramOnPath("plain"));
  // A folder carries execute bits too, so permissions alone would not rule it out.
  EXPECT_FALSE(ProgramOnPath("folder"));
  EXPECT_FALSE(ProgramOnPath("sh"));
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(ProgramOnPath("sh"));
  fs::remove_all(dir);
}
}  // namespace
