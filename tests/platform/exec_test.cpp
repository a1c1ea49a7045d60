/*
 * Runs real programs, mostly one-line sh scripts, and compares what they leave behind with what
 * the caller is told. RunProgram waits and returns a status. The piped tests keep an order: start,
 * write to inputFd, then finish, which collects the status and the first error line.
 */
#include "platform/exec.h"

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
  // The shell sends itself SIGTERM, signal 15; death by a signal counts as 128 plus its number,
  // here 143.
  EXPECT_EQ(RunProgram({"sh", "-c", "kill -TERM $$"}), 128 + 15);
  EXPECT_EQ(RunProgram({"/no/such/program"}), -1);
  EXPECT_EQ(RunProgram({"no-such-program-on-path"}), -1);
  EXPECT_EQ(RunProgram({}), -1);
  EXPECT_EQ(RunProgram({""}), -1);
}

TEST(RunProgram, PassesArgumentsVerbatim) {
  fs::path out = fs::temp_directory_path() / ("exec_test_args." + std::to_string(getpid()));
  // After the script, sh takes the path as $0 and the rest as $@. printf repeats its format for
  // each one, so a shell in between would show as split or expanded text.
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
  // cat ends only at end of input, so reaching exit 4 shows that finishing closes the pipe.
  EXPECT_EQ(FinishPipedProgram(program, errorLine), 4);
  EXPECT_EQ(errorLine, "first: error");  // its standard output went nowhere
  EXPECT_EQ(ReadAll(out), bytes);
  EXPECT_EQ(program.pid, -1);
  // With pid back at -1 there is nothing to wait for, and the old error line is cleared.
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
  // Reaching the check below also shows that SIGPIPE does not end the test process.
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
}  // namespace
