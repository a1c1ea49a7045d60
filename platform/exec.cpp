#include "platform/exec.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/files.h"
#include "platform/terminal.h"

namespace {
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

// In the child between fork and exec: only async-signal-safe calls. Any
// failure is written to the report pipe as errno, then the child ends.
[[noreturn]] void ExecChild(char* const* args, int reportFd, int inputFd, int errorFd) {
  struct sigaction dfl{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (int sig : {SIGINT, SIGQUIT, SIGPIPE}) ::sigaction(sig, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (inputFd >= 0) {
    int devNull = ::open("/dev/null", O_WRONLY);
    if (::dup2(inputFd, STDIN_FILENO) < 0 || devNull < 0 || ::dup2(devNull, STDOUT_FILENO) < 0 ||
        ::dup2(errorFd >= 0 ? errorFd : devNull, STDERR_FILENO) < 0) {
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
int Spawn(const std::vector<std::string>& argv, int inputFd, int errorFd, int closeInChild, int& errorCode) {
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
    if (closeInChild >= 0) ::close(closeInChild);
    ExecChild(args.data(), report[1], inputFd, errorFd);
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

// While a child owns the terminal, Ctrl-C and Ctrl-\ are meant for it.
struct IgnoreInteractiveSignals {
  struct sigaction oldInt{}, oldQuit{};
  IgnoreInteractiveSignals() {
    struct sigaction ign{};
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
  TerminalSuspend();
  int result;
  {
    IgnoreInteractiveSignals quiet;
    int errorCode = 0;
    int pid = Spawn(argv, -1, -1, -1, errorCode);
    result = pid < 0 ? -1 : WaitChild(pid);
  }
  TerminalResume();
  return result;
}

int StartPipedProgram(const std::vector<std::string>& argv, PipedProgram& program) {
  program = PipedProgram{};
  struct sigaction ign{};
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
  int pid = Spawn(argv, pipeFds[0], errorFd, pipeFds[1], errorCode);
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
    char buffer[512];
    ssize_t n = ::pread(program.errorFd, buffer, sizeof buffer, 0);
    if (n > 0) {
      errorLine.assign(buffer, static_cast<std::size_t>(n));
      errorLine = errorLine.substr(0, errorLine.find('\n'));
    }
    ::close(program.errorFd);
  }
  program = PipedProgram{};
  return result;
}
