#include "platform/system/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "platform/system/exec.h"
#include "platform/system/files.h"
#include "platform/system/stop_signals.h"

namespace {
struct Printer {
  int fd = -1;                  // a device or file
  PipedProgram command;         // or a print command reading its input
  bool stoppedReading = false;  // the command closed its input early
  bool plainText = false;       // the print spooler: UTF-8 text, no printer codes
  bool afterEscape = false;     // plain text: the byte after an ESC is a code too
  // Plain text: line ends not sent until more text follows, so that a job
  // ends with its last form feed or line and never with a blank sheet.
  std::string heldLineEnds;
};
Printer gPrinter;
PrintPages gPages;  // of the jobs from now on, kept over their ends

// Points on each side of a spooler's sheet: within what printers reach.
constexpr int kMargin = 36;
// The spooler's own pitch: a short report is never printed larger.
constexpr double kLeastCpi = 10, kLeastLpi = 6;
constexpr std::size_t kQueueDefaultsLimit = 65536;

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

// A size given as WxHmm or WxHin, the end of the self-describing names
// (iso_a4_210x297mm, na_letter_8.5x11in).
std::optional<Paper> PaperOfDimensions(std::string_view name, std::string_view dimensions) {
  double perUnit = dimensions.ends_with("mm") ? 72 / 25.4 : dimensions.ends_with("in") ? 72 : 0;
  if (perUnit == 0) return std::nullopt;
  dimensions.remove_suffix(2);
  std::size_t x = dimensions.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  double w = 0, h = 0;
  const char* wEnd = dimensions.data() + x;
  const char* hEnd = dimensions.data() + dimensions.size();
  auto [wStop, wError] = std::from_chars(dimensions.data(), wEnd, w);
  auto [hStop, hError] = std::from_chars(wEnd + 1, hEnd, h);
  if (wError != std::errc() || hError != std::errc() || wStop != wEnd || hStop != hEnd) return std::nullopt;
  // Rounded down, so that a sheet is never taken for larger than it is.
  w = std::floor(w * perUnit + 0.01);
  h = std::floor(h * perUnit + 0.01);
  if (!(w > 4 * kMargin && h > 4 * kMargin && w < 1e5 && h < 1e5)) return std::nullopt;
  return Paper{std::string(name), w, h};
}

// The first of a media value's comma-separated names that is a size.
std::optional<Paper> PaperNamed(std::string_view value) {
  struct Named {
    const char* name;
    double width, height;
  };
  static constexpr Named kSheets[] = {
      {"A3", 841, 1190}, {"A4", 595, 841}, {"A5", 419, 595}, {"Letter", 612, 792}, {"Legal", 612, 1008},
  };
  while (!value.empty()) {
    std::string_view name = value.substr(0, value.find(','));
    value.remove_prefix(std::min(value.size(), name.size() + 1));
    // "A4.Fullbleed" is an A4 sheet too.
    std::string_view sheet = name.substr(0, name.find('.'));
    for (const Named& s : kSheets)
      if (Cp866SameLetters(sheet, s.name)) return Paper{s.name, s.width, s.height};
    // The dimensions follow the last "_" of a self-describing name, the
    // "." of "Custom.WxHmm".
    std::size_t cut = name.rfind('_');
    if (cut == std::string_view::npos) cut = name.find('.');
    if (cut != std::string_view::npos)
      if (std::optional<Paper> paper = PaperOfDimensions(name, name.substr(cut + 1))) return paper;
  }
  return std::nullopt;
}

// The last size among name=value pairs.
std::optional<Paper> PaperInPairs(const std::vector<std::string>& pairs) {
  std::optional<Paper> found;
  for (std::string_view pair : pairs) {
    std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view name = pair.substr(0, equals);
    if (!Cp866SameLetters(name, "media") && !Cp866SameLetters(name, "PageSize")) continue;
    if (std::optional<Paper> paper = PaperNamed(pair.substr(equals + 1))) found = paper;
  }
  return found;
}

// The name=value pairs of the -o options among lp's option words; one
// option may hold several, separated by blanks.
std::vector<std::string> OptionPairs(const std::vector<std::string>& words) {
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (word == "-o" && i + 1 < words.size())
      SplitCommandLine(words[++i], pairs);
    else if (word.starts_with("-o") && word.size() > 2)
      SplitCommandLine(word.substr(2), pairs);
  }
  return pairs;
}

// The pitch that puts count cells into length points, in hundredths
// rounded up with a little to spare, so that the filter's own rounding
// down still makes room for them all; never below the least.
std::string Pitch(int count, double length, double least) {
  double needed = (count + 0.01) * 72 / length;
  auto hundredths = static_cast<long long>(std::ceil(std::max(needed, least) * 100));
  std::string cents = std::to_string(hundredths % 100);
  return std::to_string(hundredths / 100) + (cents.size() < 2 ? ".0" : ".") + cents;
}

// The spooler's text filter fits as many characters on a line and lines
// on a page as the pitch puts between the margins, and wraps the rest. A
// page's last line end takes a row of its own before the form feed: one
// row fewer and the filter adds a blank sheet.
std::vector<std::string> PageOptions(PrintPages pages, const Paper& paper) {
  std::vector<std::string> options;
  auto option = [&](const std::string& value) { options.insert(options.end(), {"-o", value}); };
  option("document-format=text/plain");
  option("cpi=" + Pitch(pages.columns, paper.width - 2 * kMargin, kLeastCpi));
  option("lpi=" + Pitch(pages.lines + 1, paper.height - 2 * kMargin, kLeastLpi));
  for (const char* side : {"left", "right", "top", "bottom"})
    option("page-" + std::string(side) + "=" + std::to_string(kMargin));
  return options;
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

// The system's print spooler takes text, not a dot-matrix printer's byte
// stream; the queue is one word, never parsed further. The setting's
// options come last, so that they win over the chosen ones.
int OpenSpooler(const std::string& queue) {
  std::vector<std::string> extra;
  const char* setting = std::getenv("VELTAROK_LP_OPTIONS");
  if (setting && !SplitCommandLine(setting, extra)) return EINVAL;
  std::vector<std::string> argv{"lp"};
  if (!queue.empty()) argv.insert(argv.end(), {"-d", queue});
  if (gPages.lines > 0) {
    std::string defaults;
    if (!PaperInPairs(OptionPairs(extra))) {
      std::vector<std::string> lpoptions{"lpoptions"};
      if (!queue.empty()) lpoptions.insert(lpoptions.end(), {"-p", queue});
      if (RunProgramForOutput(lpoptions, defaults, kQueueDefaultsLimit) != 0) defaults.clear();
    }
    std::vector<std::string> options = PageOptions(gPages, SpoolerPaper(extra, defaults));
    argv.insert(argv.end(), options.begin(), options.end());
  }
  argv.insert(argv.end(), extra.begin(), extra.end());
  int code = StartPipedProgram(argv, gPrinter.command);
  gPrinter.plainText = code == 0;
  return code;
}

int OpenPrinter() {
  PrinterChoice printer = ChosenPrinter();
  switch (printer.kind) {
    case PrinterKind::Spooler: return OpenSpooler(printer.target);
    case PrinterKind::Path: return OpenPath(printer.target);
    case PrinterKind::Command: break;
  }
  std::vector<std::string> argv;
  if (!SplitCommandLine(printer.target, argv) || argv.empty()) return EINVAL;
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
// and form feeds, without the ESC codes of the dot-matrix printer; line
// ends at the end are held back until more text follows them.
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
  text = gPrinter.heldLineEnds + Cp866TextToUtf8(text);
  std::size_t end = text.find_last_not_of('\n');
  end = end == std::string::npos ? 0 : end + 1;
  gPrinter.heldLineEnds = text.substr(end);
  text.resize(end);
  return text;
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

void PrinterSetPages(PrintPages pages) { gPages = pages; }

Paper SpoolerPaper(const std::vector<std::string>& lpOptionWords, std::string_view queueDefaults) {
  if (std::optional<Paper> paper = PaperInPairs(OptionPairs(lpOptionWords))) return *paper;
  // One line of name=value pairs, quoted where a value has blanks.
  std::string line(queueDefaults);
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::vector<std::string> defaults;
  SplitCommandLine(line, defaults);
  if (std::optional<Paper> paper = PaperInPairs(defaults)) return *paper;
  return *PaperNamed("A4");
}

PrinterChoice ChosenPrinter() {
  const char* setting = std::getenv("VELTAROK_PRINTER");
  if (setting && *setting) {
    std::string target = setting;
    if (target == "lp" || target.starts_with("lp:"))
      return {PrinterKind::Spooler, target.size() > 3 ? target.substr(3) : "", true};
    if (target[0] == '|') return {PrinterKind::Command, target.substr(1), true};
    return {PrinterKind::Path, target, true};
  }
  if (::access("/dev/lp0", F_OK) != 0 && ProgramOnPath("lp")) return {PrinterKind::Spooler, "", false};
  return {PrinterKind::Path, "/dev/lp0", false};
}
