/*
 * Writes converted text or raw bytes to the standard streams, flushing after each write, and reads
 * the locale from the environment. Only WriteStandardOutput reports a failure; the other two
 * writers drop it.
 */
#include "platform/system/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dos/colors.h"
#include "platform/dos/cp866.h"
#include "platform/system/files.h"

void ConsoleWrite(std::string_view cp866Text, int fg) {
  static const bool tty = ::isatty(STDOUT_FILENO) == 1;
  std::string out;
  if (tty && fg >= 0) {
    int ansi = MapPcColors(fg, kBlack, ColorDepth::Sixteen).fg;
    // The bright colours have codes of their own from 90 on: 12 gives 94, while 4 gives 34.
    out += "\033[" + std::to_string(ansi >= 8 ? 90 + ansi - 8 : 30 + ansi) + "m";
  }
  out += Cp866ToUtf8(cp866Text);
  if (tty && fg >= 0) out += "\033[0m";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

int WriteStandardOutput(std::string_view bytes) {
  errno = 0;
  std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  // fwrite may only fill the buffer, so a full disk can first show at the flush.
  if (written != bytes.size() || std::fflush(stdout) != 0) return ErrnoOr(EIO);
  return 0;
}

void ConsoleWriteError(std::string_view cp866Text) {
  std::string out = Cp866ToUtf8(cp866Text);
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
}

bool LocaleIsUtf8() {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, and the first filled one decides alone: LC_ALL=C gives
    // false even when LANG names UTF-8.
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
