#include "platform/terminal/small_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "platform/dos/cp866.h"
#include "tests/support/scratch_dir.h"

namespace {
std::vector<std::string> NoticeUtf8(int columns, int rows) {
  std::vector<std::string> lines;
  for (const std::string& line : TooSmallNotice(columns, rows)) lines.push_back(Cp866ToUtf8(line));
  return lines;
}
}  // namespace

// The size needed comes first, then that Esc leaves; the size is never
// split over two lines while the terminal is at least 10 x 5.
TEST(SmallTerminal, TheNoticeFitsEveryTerminalDownToTenByFive) {
  struct Case {
    int columns, rows;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {80, 23, {"Нужно 80 x 24: окно терминала мало. Esc - выход"}},
      {30, 5, {"Нужно 80 x 24: окно терминала", "мало. Esc - выход"}},
      {10, 6, {"Нужно", "80 x 24:", "окно", "терминала", "мало. Esc", "- выход"}},
      // Where the whole notice does not fit, its short form does.
      {10, 5, {"Нужно", "80 x 24.", "Esc -", "выход"}},
      {12, 3, {"Нужно", "80 x 24. Esc", "- выход"}},
      // Below that it is cut.
      {5, 3, {"Нужно", "80 x ", "24."}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    std::vector<std::string> lines = NoticeUtf8(c.columns, c.rows);
    EXPECT_EQ(c.lines, lines);
    for (const std::string& line : TooSmallNotice(c.columns, c.rows))
      EXPECT_LE(line.size(), static_cast<std::size_t>(c.columns));
  }
}

// The 24-row window: which row of 1-24 a screen can spare, held for the
// screen, and the rows shown in place of the screen's.
namespace {
using Cells = std::array<ScreenCell, kScreenColumns * kScreenRows>;
constexpr ScreenCell kDesktop{176, 7, 1}, kShadow{'x', 8, 0}, kBoxText{'A', 14, 1}, kBlankText{' ', 14, 1},
    kField{' ', 14, 2};
constexpr std::uint32_t kAllRows = (1u << kScreenRows) - 1;

// The desktop on rows 1-24, the given cells from a column of a row on.
Cells Screen(std::initializer_list<std::tuple<int, int, std::vector<ScreenCell>>> parts = {}) {
  Cells cells;
  cells.fill(kDesktop);
  for (const auto& [column, row, run] : parts)
    for (std::size_t i = 0; i < run.size(); ++i)
      cells[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1) + i] = run[i];
  return cells;
}

std::vector<ScreenCell> Repeated(ScreenCell cell, int count) {
  return std::vector<ScreenCell>(static_cast<std::size_t>(count), cell);
}
}  // namespace

TEST(SmallTerminal, TheHiddenRowIsRow24WhereItHoldsOnlyTheDesktopOrAShadow) {
  struct Case {
    const char* name;
    Cells cells;
    int hidden;
  };
  const Case cases[] = {
      {"the desktop alone", Screen(), 24},
      {"a box down to row 23: its shadow below", Screen({{8, 24, Repeated(kShadow, 67)}}), 24},
      {"the shadow at the very edge", Screen({{1, 24, Repeated(kShadow, 80)}}), 24},
      {"a box's text on row 24", Screen({{8, 24, Repeated(kShadow, 10)}, {40, 24, {kBoxText}}}), 1},
      {"a blank line of a full-screen text", Screen({{1, 24, Repeated(kBlankText, 80)}}), 1},
      {"an empty field", Screen({{70, 24, Repeated(kField, 5)}}), 1},
      {"the desktop character in other colours", Screen({{1, 24, {ScreenCell{176, 7, 3}}}}), 1},
      // What row 1 and row 25 hold does not count.
      {"text on row 1 and 25 only", Screen({{1, 1, Repeated(kBoxText, 80)}, {1, 25, Repeated(kBoxText, 79)}}), 24},
  };
  for (const Case& c : cases) EXPECT_EQ(c.hidden, HiddenRow(c.cells)) << c.name;
}

TEST(SmallTerminal, TheHiddenRowIsHeldUntilANewScreenIsDrawn) {
  const Cells menu = Screen({{8, 24, Repeated(kShadow, 67)}});
  const Cells text = Screen({{1, 24, Repeated(kBlankText, 80)}});
  constexpr std::uint32_t kRows1To24 = kAllRows >> 1, kSomeRows = 0b1110000;
  struct Case {
    const char* name;
    int held;
    std::uint32_t written;
    const Cells& cells;
    int hidden;
  };
  const Case cases[] = {
      {"the first frame chooses", 0, 0, menu, 24},
      {"a redrawn screen chooses again", 1, kRows1To24, menu, 24},
      {"a box drawn over the screen keeps the choice", 1, kSomeRows, menu, 1},
      {"rows 1-23 written are not a new screen", 1, kRows1To24 >> 1, menu, 1},
      // A screen that draws on row 24 later gets that row shown, once.
      {"row 24 drawn on later", 24, kSomeRows | (1u << 23), text, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.hidden, HeldHiddenRow(c.held, c.written, c.cells)) << c.name;
}

TEST(SmallTerminal, AWindowOf24RowsShowsTheStatusLineLastAndEveryOtherRowButTheHiddenOne) {
  EXPECT_EQ(25, ShownScreenRows(80, 25));
  EXPECT_EQ(25, ShownScreenRows(132, 50));
  EXPECT_EQ(24, ShownScreenRows(80, 24));
  EXPECT_EQ(24, ShownScreenRows(100, 24));
  EXPECT_EQ(0, ShownScreenRows(80, 23));
  EXPECT_EQ(0, ShownScreenRows(79, 25));
  for (int hidden : {1, 24}) {
    SCOPED_TRACE(hidden);
    std::vector<int> shown;
    for (int row = 1; row <= 24; ++row) shown.push_back(ScreenRowAt(row, 24, hidden));
    std::vector<int> expected;
    for (int row = 1; row <= 25; ++row)
      if (row != hidden) expected.push_back(row);
    EXPECT_EQ(expected, shown);
    for (int row = 1; row <= 25; ++row) {
      int at = TerminalRowOf(row, 24, hidden);
      if (row == hidden)
        EXPECT_EQ(0, at);
      else
        EXPECT_EQ(row, ScreenRowAt(at, 24, hidden)) << row;
    }
  }
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(row, ScreenRowAt(row, 25, 24));
    EXPECT_EQ(row, TerminalRowOf(row, 25, 1));
  }
}

TEST(SmallTerminal, TheWindowSizeRequestNamesRowsThenColumns) {
  EXPECT_EQ("\x1B[8;25;80t", WindowSizeRequest(80, 25));
  EXPECT_EQ("\x1B[8;24;132t", WindowSizeRequest(132, 24));
}

// The terminal layer as a terminal sees it: the program runs in a
// pseudo-terminal of this test's own, which honours the window-size
// request as xterm does, or ignores it as most terminals do.
namespace {
constexpr int kWaitSeconds = 10;

struct PtyProgram {
  int master = -1;
  pid_t pid = -1;
  std::string output;
  std::size_t seen = 0;  // output up to here has been looked for already
};

bool StartInPty(const char* program, int columns, int rows, PtyProgram& run) {
  run.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (run.master < 0 || ::grantpt(run.master) != 0 || ::unlockpt(run.master) != 0) return false;
  std::string slave = ::ptsname(run.master);
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  if (::ioctl(run.master, TIOCSWINSZ, &size) != 0) return false;
  run.pid = ::fork();
  if (run.pid < 0) return false;
  if (run.pid == 0) {
    ::setsid();
    int fd = ::open(slave.c_str(), O_RDWR);
    if (fd < 0 || ::ioctl(fd, TIOCSCTTY, 0) != 0) ::_exit(126);
    for (int target : {0, 1, 2}) ::dup2(fd, target);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::execl(program, program, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return true;
}

// Reads what the program writes until the text has come (true), or until
// it has closed the terminal (the text empty: true) or the wait is over.
bool ReadUntil(PtyProgram& run, const std::string& text) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
  for (;;) {
    // Text that came with an earlier read counts too.
    if (std::size_t at = text.empty() ? std::string::npos : run.output.find(text, run.seen); at != std::string::npos) {
      run.seen = at + text.size();
      return true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd input{run.master, POLLIN, 0};
    int ready = ::poll(&input, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;  // a read now would wait past the deadline
    char buffer[4096];
    ssize_t n = ::read(run.master, buffer, sizeof buffer);
    if (n > 0) {
      run.output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
      return text.empty();  // the terminal's other side is closed
    }
  }
}

// The end of what the program wrote, for a failure's message.
std::string Tail(const PtyProgram& run) {
  return testing::PrintToString(run.output.substr(run.output.size() > 300 ? run.output.size() - 300 : 0));
}

// Every "ESC [ 8 ; rows ; columns t" in the output, in order.
std::vector<std::string> WindowSizeRequests(const std::string& output) {
  std::vector<std::string> found;
  for (std::size_t at = output.find("\x1B[8;"); at != std::string::npos; at = output.find("\x1B[8;", at + 1)) {
    std::size_t end = output.find_first_not_of("0123456789;", at + 4);
    std::string numbers = output.substr(at + 4, end == std::string::npos ? std::string::npos : end - at - 4);
    if (end != std::string::npos && output[end] == 't' && std::count(numbers.begin(), numbers.end(), ';') == 1)
      found.push_back(output.substr(at, end + 1 - at));
  }
  return found;
}

void Type(const PtyProgram& run, const std::string& keys) {
  ASSERT_EQ(static_cast<ssize_t>(keys.size()), ::write(run.master, keys.data(), keys.size()));
}

// The program's exit status; one that has not ended by the deadline is
// killed (-1), so a lost key fails the test instead of hanging it.
int WaitForEnd(PtyProgram& run) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
  int status = 0;
  pid_t ended = 0;
  while ((ended = ::waitpid(run.pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    ::usleep(10000);
  if (ended == 0) {
    ::kill(run.pid, SIGKILL);
    ::waitpid(run.pid, &status, 0);
  }
  ::close(run.master);
  return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(SmallTerminal, ASmallTerminalIsAskedToGrowAndGetsItsSizeBack) {
  struct Case {
    const char* name;
    int columns, rows;
    bool honours;
    std::string request, giveBack;  // empty: none is sent
  };
  const Case cases[] = {
      {"80 x 24, resized by the terminal", 80, 24, true, "\x1B[8;25;80t", "\x1B[8;24;80t"},
      {"100 x 24, resized by the terminal", 100, 24, true, "\x1B[8;25;100t", "\x1B[8;24;100t"},
      // The screen through a window of 24 rows; nothing to give back.
      {"80 x 24, the request ignored", 80, 24, false, "\x1B[8;25;80t", ""},
      // Still small: the notice, and Esc leaves.
      {"80 x 23, the request ignored", 80, 23, false, "\x1B[8;25;80t", ""},
      {"80 x 25", 80, 25, false, "", ""},
  };
  const std::string program = std::string(TEST_BINARY_DIR) + "/bin/veltarok";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    PtyProgram run;
    ASSERT_TRUE(StartInPty(program.c_str(), c.columns, c.rows, run));
    if (!c.request.empty()) {
      ASSERT_TRUE(ReadUntil(run, c.request)) << Tail(run);
      if (c.honours) {
        winsize size{25, static_cast<unsigned short>(c.columns), 0, 0};
        ASSERT_EQ(0, ::ioctl(run.master, TIOCSWINSZ, &size));
      }
    }
    if (c.honours || c.rows >= 24) {
      ASSERT_TRUE(ReadUntil(run, "ВЫХОД")) << Tail(run);
      Type(run, "\x1B");
      ASSERT_TRUE(ReadUntil(run, "Вы действительно")) << Tail(run);
      Type(run, "M\r");  // "Да": M stands for Right, as the PC's scan code did
    } else {
      ASSERT_TRUE(ReadUntil(run, "Esc - выход")) << Tail(run);
      Type(run, "\x1B");
    }
    EXPECT_TRUE(ReadUntil(run, ""));
    EXPECT_EQ(0, WaitForEnd(run));
    // The request first, the old size asked back last, after the terminal's
    // own screen has come back; nothing else about the window.
    std::vector<std::string> sent = WindowSizeRequests(run.output);
    std::vector<std::string> expected;
    for (const std::string& s : {c.request, c.giveBack})
      if (!s.empty()) expected.push_back(s);
    EXPECT_EQ(expected, sent);
    if (!c.giveBack.empty()) {
      EXPECT_GT(run.output.rfind(c.giveBack), run.output.rfind("\x1B[?1049l"));
    }
    EXPECT_NE(run.output.find("Good Bye..."), std::string::npos);
  }
}
