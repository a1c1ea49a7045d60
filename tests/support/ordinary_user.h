// Some behaviour shows only for a user who is not root, and the tests may
// run as root: the body then runs in a child process with the rights of
// an ordinary user.
#pragma once
#include <functional>

// Runs the body in a forked child, as uid and gid 65534 when this process
// is root, else as the user it runs as, in a scratch directory of the
// child's own. Its failures print as any test's do; true when it had none.
bool RunAsOrdinaryUser(const std::function<void()>& body);
