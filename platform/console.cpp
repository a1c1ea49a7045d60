/*
 * Writes to the standard streams and tells from the environment whether the locale is UTF-8. CP866
 * text is converted on the way out; WriteStandardOutput passes its bytes unchanged and alone
 * reports failure.
 */
#include "platform/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp866.h"

void ConsoleWrite(std::string_view cp866Text, int fg) {
  static const bool tty = ::isatty(STDOUT_FILENO) == 1;
  std::string out;
  if (tty && fg >= 0) {
    // PC colours: red and blue bits are swapped against ANSI.
    static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // For fg 12, 12 & 7 is 4, which maps to 1; as 12 is at least 8 the code is 90 + 1 = 91.
    int base = ansi[fg & 7];
    out += "\033[" + std::to_string(fg >= 8 ? 90 + base : 30 + base) + "m";
  }
  out += Cp866ToUtf8(cp866Text);
  if (tty && fg >= 0) out += "\033[0m";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

int WriteStandardOutput(std::string_view bytes) {
  // Cleared so that an older error is not reported; a failure that sets no errno becomes EIO.
  errno = 0;
  std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  if (written != bytes.size() || std::fflush(stdout) != 0) return errno ? errno : EIO;
  return 0;
}

void ConsoleWriteError(std::string_view cp866Text) {
  std::string out = Cp866ToUtf8(cp866Text);
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
}

bool LocaleIsUtf8() {
  const char* locale = nullptr;
  // The first non-empty variable decides: LC_ALL=C gives false even when LANG names UTF-8.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  if (!locale) return false;
  std::string lower(locale);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}
