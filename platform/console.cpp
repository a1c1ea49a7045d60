#include "platform/console.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/cp866.h"

void ConsoleWrite(std::string_view cp866Text, int fg) {
  static const bool tty = ::isatty(STDOUT_FILENO) == 1;
  std::string out;
  if (tty && fg >= 0) {
    // PC colours: red and blue bits are swapped against ANSI.
    static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    int base = ansi[fg & 7];
    out += "\033[" + std::to_string(fg >= 8 ? 90 + base : 30 + base) + "m";
  }
  out += Cp866ToUtf8(cp866Text);
  if (tty && fg >= 0) out += "\033[0m";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

void ConsoleWriteError(std::string_view cp866Text) {
  std::string out = Cp866ToUtf8(cp866Text);
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
}
