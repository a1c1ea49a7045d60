#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/exec.h"
#include "platform/files.h"
#include "platform/lifecycle.h"

namespace {
struct Printer {
  int fd = -1;                  // a device or file
  PipedProgram command;         // or a print command reading its input
  bool stoppedReading = false;  // the command closed its input early
  bool plainText = false;       // the print spooler: UTF-8 text, no printer codes
  bool afterEscape = false;     // plain text: the byte after an ESC is a code too
};
Printer gPrinter;

int PrinterFd() { return gPrinter.command.pid > 0 ? gPrinter.command.inputFd : gPrinter.fd; }

// Closes what is open; a command's exit status and error line.
PrintJobEnd CloseCurrent() {
  PrintJobEnd end;
  if (gPrinter.fd >= 0 && ::close(gPrinter.fd) != 0) end.code = ErrnoOr(EIO);
  // Closing its input ends the command; waiting completes its job.
  if (gPrinter.command.pid > 0) {
    std::string line;
    end.byCommand = true;
    end.code = FinishPipedProgram(gPrinter.command, line);
    // Shown on the screen: no control character may move the cursor there.
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    end.errorLine = Utf8ToCp866(line);
    while (!end.errorLine.empty() && end.errorLine.back() == ' ') end.errorLine.pop_back();
  }
  gPrinter = Printer{};
  return end;
}

// Words separated by blanks; quotes group words into one and are not part
// of it. False on a quote left open.
bool SplitCommandLine(std::string_view text, std::vector<std::string>& words) {
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : text) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return quote == 0;
}

// A device must exist; a plain file is created when missing.
int OpenPath(const std::string& path) {
  // A FIFO whose reader goes away must give EPIPE, not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  if (path.rfind("/dev/", 0) != 0) flags |= O_CREAT;
  // Non-blocking only while opening, so that a FIFO without a reader
  // fails instead of waiting for ever.
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return ErrnoOr(EIO);
  int current = ::fcntl(fd, F_GETFL);
  if (current < 0 || ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK) < 0) {
    int code = ErrnoOr(EIO);
    ::close(fd);
    return code;
  }
  gPrinter.fd = fd;
  return 0;
}

int OpenPrinter() {
  const char* setting = std::getenv("VELTAROK_PRINTER");
  std::string target = setting && *setting ? setting : "/dev/lp0";
  if (target == "lp" || target.starts_with("lp:")) {
    // The system's print spooler takes text, not a dot-matrix printer's
    // byte stream; the queue is one word, never parsed further.
    std::vector<std::string> argv{"lp"};
    if (target.size() > 3) argv.insert(argv.end(), {"-d", target.substr(3)});
    int code = StartPipedProgram(argv, gPrinter.command);
    gPrinter.plainText = code == 0;
    return code;
  }
  if (target[0] != '|') return OpenPath(target);
  std::vector<std::string> argv;
  if (!SplitCommandLine(std::string_view(target).substr(1), argv) || argv.empty()) return EINVAL;
  return StartPipedProgram(argv, gPrinter.command);
}

int WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR && StopSignal() == 0) continue;
      return ErrnoOr(EIO);
    }
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// The printer's bytes as the spooler wants them: UTF-8 with LF line ends
// and form feeds, without the ESC codes of the dot-matrix printer.
std::string PlainText(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    if (gPrinter.afterEscape)
      gPrinter.afterEscape = false;
    else if (c == '\x1B')
      gPrinter.afterEscape = true;
    else
      text += c;
  }
  return Cp866TextToUtf8(text);
}
}  // namespace

int PrinterWrite(std::string_view bytes) {
  if (gPrinter.stoppedReading) return 0;
  if (PrinterFd() < 0) {
    int code = OpenPrinter();
    if (code != 0) return code;
  }
  int code = gPrinter.plainText ? WriteAll(PrinterFd(), PlainText(bytes)) : WriteAll(PrinterFd(), bytes);
  if (code == EPIPE && gPrinter.command.pid > 0) {
    gPrinter.stoppedReading = true;
    return 0;
  }
  if (code != 0) CloseCurrent();
  return code;
}

int PrinterWriteLine(std::string_view line) {
  std::string bytes(line);
  bytes += "\r\n";
  return PrinterWrite(bytes);
}

PrintJobEnd PrinterEndJob() { return CloseCurrent(); }

void PrinterClose() { CloseCurrent(); }
