#include "platform/system/exec.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/system/files.h"

namespace {
// Enough of a print command's first error line for the lines of an alert.
constexpr std::size_t kErrorLineLimit = 1024;

int ExitStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

int WaitChild(int pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return ExitStatus(status);
}

// Where a child's standard input, output and error go; -1 keeps what this
// program has (the terminal) unless redirect is set, when -1 is /dev/null.
struct ChildFds {
  bool redirect = false;
  int input = -1, output = -1, error = -1;
  int closeInChild = -1;  // this program's end of a pipe to the child
};

// In the child between fork and exec: only async-signal-safe calls. Any
// failure is written to the report pipe as errno, then the child ends.
[[noreturn]] void ExecChild(char* const* args, int reportFd, const ChildFds& fds) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (int sig : {SIGINT, SIGQUIT, SIGPIPE}) ::sigaction(sig, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (fds.closeInChild >= 0) ::close(fds.closeInChild);
  if (fds.redirect) {
    int devNull = ::open("/dev/null", O_RDWR);
    if (devNull < 0 || ::dup2(fds.input >= 0 ? fds.input : devNull, STDIN_FILENO) < 0 ||
        ::dup2(fds.output >= 0 ? fds.output : devNull, STDOUT_FILENO) < 0 ||
        ::dup2(fds.error >= 0 ? fds.error : devNull, STDERR_FILENO) < 0) {
      int code = errno;
      (void)!::write(reportFd, &code, sizeof code);
      ::_exit(127);
    }
  }
  ::execvp(args[0], args);
  int code = errno;
  (void)!::write(reportFd, &code, sizeof code);
  ::_exit(127);
}

// Forks and execs; the pid, or -1 with the error number in errorCode. A
// close-on-exec pipe tells a failed exec from a program that ran.
int Spawn(const std::vector<std::string>& argv, const ChildFds& fds, int& errorCode) {
  errorCode = 0;
  if (argv.empty() || argv[0].empty()) {
    errorCode = ENOENT;
    return -1;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) < 0) {
    errorCode = ErrnoOr(EIO);
    return -1;
  }
  int pid = ::fork();
  if (pid < 0) {
    errorCode = ErrnoOr(EIO);
    ::close(report[0]);
    ::close(report[1]);
    return -1;
  }
  if (pid == 0) {
    ::close(report[0]);
    ExecChild(args.data(), report[1], fds);
  }
  ::close(report[1]);
  int code = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &code, sizeof code);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  if (n > 0) {
    WaitChild(pid);
    errorCode = code ? code : ENOEXEC;
    return -1;
  }
  return pid;
}

// What a program wrote into a file in memory, from its start, at most
// limit bytes.
std::string ReadBack(int fd, std::size_t limit) {
  std::string text(limit, '\0');
  ssize_t n = ::pread(fd, text.data(), limit, 0);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return text;
}

// While a child owns the terminal, Ctrl-C and Ctrl-\ are meant for it.
struct IgnoreInteractiveSignals {
  struct sigaction oldInt {
  }, oldQuit{};
  IgnoreInteractiveSignals() {
    struct sigaction ign {};
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    ::sigaction(SIGINT, &ign, &oldInt);
    ::sigaction(SIGQUIT, &ign, &oldQuit);
  }
  ~IgnoreInteractiveSignals() {
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
  }
  IgnoreInteractiveSignals(const IgnoreInteractiveSignals&) = delete;
  IgnoreInteractiveSignals& operator=(const IgnoreInteractiveSignals&) = delete;
};
}  // namespace

int RunProgram(const std::vector<std::string>& argv) {
  IgnoreInteractiveSignals quiet;
  int errorCode = 0;
  int pid = Spawn(argv, ChildFds{}, errorCode);
  return pid < 0 ? -1 : WaitChild(pid);
}

int StartPipedProgram(const std::vector<std::string>& argv, PipedProgram& program) {
  program = PipedProgram{};
  struct sigaction ign {};
  ign.sa_handler = SIG_IGN;
  sigemptyset(&ign.sa_mask);
  ::sigaction(SIGPIPE, &ign, nullptr);
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) < 0) return ErrnoOr(EIO);
  // A file in memory rather than a pipe: it never fills, so the program
  // cannot stall on its own error output while nobody reads it. Without
  // one its error output goes to /dev/null.
  int errorFd = ::memfd_create("print-command-errors", MFD_CLOEXEC);
  int errorCode = 0;
  int pid =
      Spawn(argv, {.redirect = true, .input = pipeFds[0], .error = errorFd, .closeInChild = pipeFds[1]}, errorCode);
  ::close(pipeFds[0]);
  if (pid < 0) {
    ::close(pipeFds[1]);
    if (errorFd >= 0) ::close(errorFd);
    return errorCode;
  }
  program.pid = pid;
  program.inputFd = pipeFds[1];
  program.errorFd = errorFd;
  return 0;
}

int FinishPipedProgram(PipedProgram& program, std::string& errorLine) {
  errorLine.clear();
  if (program.inputFd >= 0) ::close(program.inputFd);
  int result = program.pid > 0 ? WaitChild(program.pid) : -1;
  if (program.errorFd >= 0) {
    errorLine = ReadBack(program.errorFd, kErrorLineLimit);
    errorLine = errorLine.substr(0, errorLine.find('\n'));
    ::close(program.errorFd);
  }
  program = PipedProgram{};
  return result;
}

int RunProgramForOutput(const std::vector<std::string>& argv, std::string& output, std::size_t limit) {
  output.clear();
  int outputFd = ::memfd_create("program-output", MFD_CLOEXEC);
  if (outputFd < 0) return -1;
  int errorCode = 0;
  int pid = Spawn(argv, {.redirect = true, .output = outputFd}, errorCode);
  int result = pid < 0 ? -1 : WaitChild(pid);
  if (result >= 0) output = ReadBack(outputFd, limit);
  ::close(outputFd);
  return result;
}

bool ProgramOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (true) {
    std::size_t end = dirs.find(':');
    std::string dir(dirs.substr(0, end));
    std::string file = (dir.empty() ? std::string(".") : dir) + "/" + std::string(name);
    struct stat info {};
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(file.c_str(), X_OK) == 0) return true;
    if (end == std::string_view::npos) return false;
    dirs.remove_prefix(end + 1);
  }
}
