/*
 * Forks a child that gives up root if it has it, runs the body and reports through its exit
 * status: 0 for no failure, 1 for a failed test, 2 when the rights could not be dropped. The
 * parent waits for it. Anything but a normal exit with 0, such as death by a signal, counts as
 * false.
 */
#include "tests/support/ordinary_user.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tests/support/scratch_dir.h"

namespace {
constexpr uid_t kOrdinaryId = 65534;
}

bool RunAsOrdinaryUser(const std::function<void()>& body) {
  // Text still buffered would be copied into the child and printed twice.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = ::fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    // The user id goes last, since changing the groups needs root.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kOrdinaryId, kOrdinaryId, kOrdinaryId) != 0 ||
                             ::setresuid(kOrdinaryId, kOrdinaryId, kOrdinaryId) != 0)) {
      std::fprintf(stderr, "cannot become an ordinary user: %s\n", std::strerror(errno));
      std::fflush(stderr);
      ::_exit(2);
    }
    bool failed;
    {
      // The inner block removes the directory before _exit, which runs no destructors.
      ScratchDir dir("ordinary_user");
      body();
      failed = ::testing::Test::HasFailure();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(failed ? 1 : 0);
  }
  int status = 0;
  // A signal can interrupt the wait, which is then repeated.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      ADD_FAILURE() << "waitpid: " << std::strerror(errno);
      return false;
    }
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
