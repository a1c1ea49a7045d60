// The terminal backend of the programs: the virtual screen presented
// through ncursesw, keys read as wide characters and decoded into PC key
// bytes, and the terminal given back in its normal state however the
// program ends.
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/dos/colors.h"
#include "platform/dos/cp866.h"
#include "platform/system/stop_signals.h"
#include "platform/terminal/keydecode.h"
#include "platform/terminal/lifecycle.h"
#include "platform/terminal/screen.h"
#include "platform/terminal/small_terminal.h"
#include "platform/terminal/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace {
constexpr int kDefaultEscDelayMs = 25;
constexpr std::size_t kBurstLimit = 64;
// Reads that find nothing on an input reported ready: the terminal is gone.
constexpr int kEmptyReadsLimit = 100;
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// What the crash handler shares with the rest of the backend: filled
// while the terminal is taken over, before `armed` is set, and read in the
// handler with async-signal-safe calls only; plain bytes, nothing that
// allocates or locks.
struct CrashRestore {
  volatile std::sig_atomic_t armed = 0;
  termios savedModes{};
  bool haveSavedModes = false;
  std::array<char, 256> resetSequence{};
  std::size_t resetLength = 0;
  std::array<struct sigaction, 32> previousActions{};
};
static_assert(std::is_trivially_copyable_v<CrashRestore>);

// Everything the backend keeps between calls.
struct CursesTerminal {
  SCREEN* screen = nullptr;
  bool open = false;
  bool suspended = false;
  bool handlersInstalled = false;
  bool closeAtExit = false;  // TerminalClose is registered with atexit
  CrashRestore crash;

  // What the terminal shows of the virtual screen, by terminal row.
  std::array<ScreenCell, kScreenColumns * kScreenRows> shadow{};
  bool shadowValid = false;
  bool screenShown = false;
  // The row a 24-row window hides for the screen shown (0 before the first
  // frame), and the one it hid in the frame on the terminal (0: none).
  int hiddenRow = 0;
  int shownHidden = 0;
  void (*relayout)() = nullptr;
  bool tooSmall = false;
  int noticeRows = 0, noticeColumns = 0;
  // Esc or Ctrl-C typed while the notice was shown.
  bool leaveRequested = false;

  // The size the terminal had before it was asked to grow, and the size
  // asked for; 0 when nothing was asked.
  int askedColumns = 0, askedRows = 0;
  int oldColumns = 0, oldRows = 0;

  ColorDepth colorDepth = ColorDepth::Mono;
  bool pairZeroFree = false;
  // The colours of the full-screen text shown (TerminalSetTextColors): pair 0,
  // which stands for the terminal's own colours otherwise.
  bool haveTextLook = false;
  TerminalColors textLook{};
  // The cursor as last set on the terminal: -1 unknown, else 0 or 1.
  int cursorShown = -1;

  // Decoded key bytes not yet handed out. A burst is read only when this is
  // empty, and gives at most two bytes per input.
  std::array<unsigned char, 2 * (kBurstLimit + 1)> keys{};
  std::size_t keyHead = 0, keyCount = 0;
};

CursesTerminal gCurses;

// The handler may use what was filled before it is armed: no write is
// moved past the flag, nor a read in the handler before it.
void ArmCrashRestore() {
  std::atomic_signal_fence(std::memory_order_release);
  gCurses.crash.armed = 1;
}

void DisarmCrashRestore() { gCurses.crash.armed = 0; }

extern "C" void OnStopSignal(int sig) { RequestStop(sig); }

extern "C" void OnCrashSignal(int sig) {
  const CrashRestore& crash = gCurses.crash;
  if (crash.armed) {
    std::atomic_signal_fence(std::memory_order_acquire);
    if (crash.resetLength) (void)!::write(STDOUT_FILENO, crash.resetSequence.data(), crash.resetLength);
    if (crash.haveSavedModes) ::tcsetattr(STDIN_FILENO, TCSANOW, &crash.savedModes);
  }
  // Raised again with the handler that was there before (the default one,
  // unless a sanitizer set its own); it is delivered when this returns.
  ::sigaction(sig, &crash.previousActions[static_cast<std::size_t>(sig)], nullptr);
  ::raise(sig);
}

void InstallHandlers() {
  if (gCurses.handlersInstalled) return;
  gCurses.handlersInstalled = true;
  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = 0;  // no SA_RESTART: the key wait must see the interruption
  for (int sig : StopSignals()) ::sigaction(sig, &stop, nullptr);
  struct sigaction crash {};
  crash.sa_handler = OnCrashSignal;
  sigemptyset(&crash.sa_mask);
  for (int sig : kCrashSignals) ::sigaction(sig, &crash, &gCurses.crash.previousActions[static_cast<std::size_t>(sig)]);
}

void AppendCapability(const char* name) {
  char* value = tigetstr(name);
  if (!value || value == reinterpret_cast<char*>(-1)) return;
  std::size_t length = std::strlen(value);
  CrashRestore& crash = gCurses.crash;
  if (crash.resetLength + length > crash.resetSequence.size()) return;
  std::memcpy(crash.resetSequence.data() + crash.resetLength, value, length);
  crash.resetLength += length;
}

short PairNumber(int fg, int bg) {
  int foregrounds = gCurses.colorDepth == ColorDepth::Sixteen ? 16 : 8;
  int index = bg * foregrounds + fg;
  if (gCurses.pairZeroFree) {
    bool text = gCurses.haveTextLook && fg == gCurses.textLook.fg && bg == gCurses.textLook.bg;
    return text ? 0 : static_cast<short>(index + 1);
  }
  // Pair 0 is fixed to white on black; that combination takes it.
  if (index == COLOR_WHITE) return 0;
  if (index == 0) return COLOR_WHITE;
  return static_cast<short>(index);
}

void InitColors() {
  gCurses.colorDepth = ColorDepth::Mono;
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 128) {
    gCurses.colorDepth = ColorDepth::Sixteen;
    gCurses.pairZeroFree = COLOR_PAIRS > 128;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    gCurses.colorDepth = ColorDepth::Eight;
    gCurses.pairZeroFree = COLOR_PAIRS > 64;
  } else {
    return;
  }
  // With no cell on pair 0 it can stand for the terminal's own colours, which
  // the library restores after every refresh with one short sequence.
  if (gCurses.pairZeroFree) use_default_colors();
  int foregrounds = gCurses.colorDepth == ColorDepth::Sixteen ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < foregrounds; ++fg) {
      short pair = PairNumber(fg, bg);
      if (pair != 0) init_pair(pair, static_cast<short>(fg), static_cast<short>(bg));
    }
}

void CellLook(const ScreenCell& cell, attr_t& attr, short& pair) {
  TerminalColors look = MapPcColors(cell.fg, cell.bg, gCurses.colorDepth);
  attr = A_NORMAL;
  if (look.bold) attr |= A_BOLD;
  if (look.reverse) attr |= A_REVERSE;
  pair = gCurses.colorDepth == ColorDepth::Mono ? 0 : PairNumber(look.fg, look.bg);
}

void DrawCell(int column, int row, const ScreenCell& cell) {
  attr_t attr;
  short pair;
  CellLook(cell, attr, pair);
  wchar_t text[2] = {static_cast<wchar_t>(kCp866ToUnicode[cell.ch]), 0};
  cchar_t cc;
  if (setcchar(&cc, text, attr, pair, nullptr) != OK) {
    text[0] = L'?';
    setcchar(&cc, text, attr, pair, nullptr);
  }
  // The last cell of an exactly fitting terminal reports an error because
  // the cursor cannot move on; the cell is written all the same.
  mvwadd_wch(stdscr, row - 1, column - 1, &cc);
}

// Sent only on a change: each call goes out to the terminal at once.
void ShowCursor(bool shown) {
  if (gCurses.cursorShown == (shown ? 1 : 0)) return;
  gCurses.cursorShown = shown ? 1 : 0;
  curs_set(gCurses.cursorShown);
}

void ShowTooSmall(int rows, int columns) {
  gCurses.shadowValid = false;
  if (gCurses.tooSmall && rows == gCurses.noticeRows && columns == gCurses.noticeColumns) return;
  gCurses.tooSmall = true;
  gCurses.noticeRows = rows;
  gCurses.noticeColumns = columns;
  werase(stdscr);
  int row = 0;
  for (const std::string& line : TooSmallNotice(columns, rows)) {
    std::wstring text;
    for (char c : line) text += static_cast<wchar_t>(kCp866ToUnicode[static_cast<unsigned char>(c)]);
    mvwaddnwstr(stdscr, row++, 0, text.c_str(), columns);
  }
  ShowCursor(false);
  wrefresh(stdscr);
}

// 0 where the terminal is too small to show the screen.
int ShownRows() { return ShownScreenRows(getmaxx(stdscr), getmaxy(stdscr)); }

// Everything drawn again: after a resize, or when the terminal comes back
// (maybe of another size).
void Repaint() {
  if (gCurses.relayout) gCurses.relayout();
  gCurses.shadowValid = false;
  gCurses.tooSmall = false;
  wclear(stdscr);
  TerminalPresent();
}

void PushKeys(const std::string& bytes) {
  for (char b : bytes) {
    if (gCurses.keyCount == gCurses.keys.size()) return;
    gCurses.keys[(gCurses.keyHead + gCurses.keyCount) % gCurses.keys.size()] = static_cast<unsigned char>(b);
    ++gCurses.keyCount;
  }
}

// Reads what the terminal has ready without waiting and queues its key
// bytes. Returns how many inputs it read (a resize counts).
std::size_t ReadBurst() {
  std::array<TerminalInput, kBurstLimit + 1> burst;
  std::size_t count = 0, read = 0;
  bool resized = false;
  while (count < burst.size()) {
    wint_t ch = 0;
    int result = wget_wch(stdscr, &ch);
    if (result == ERR) break;
    ++read;
    if (result == KEY_CODE_YES && ch == KEY_RESIZE) {
      resized = true;
      continue;
    }
    burst[count++] = {static_cast<std::uint32_t>(ch), result == KEY_CODE_YES};
    // Past the limit only the key an Esc may prefix is read.
    if (count >= kBurstLimit && !(burst[count - 1].value == 27 && !burst[count - 1].isKeyCode)) break;
  }
  if (resized) Repaint();
  std::string keys = DecodeKeys(std::span<const TerminalInput>(burst.data(), count));
  // Keys typed while the screen cannot be shown would act unseen; only
  // the way out that the notice offers is taken.
  if (ShownRows() == 0) {
    if (AsksToLeave(keys)) gCurses.leaveRequested = true;
    return read;
  }
  PushKeys(keys);
  return read;
}

enum class WaitResult { Stop, Ready, Interrupted };

// Sleeps until the terminal has input, a signal came or the terminal went
// away. The stop signals are unblocked only inside ppoll, so one arriving
// just before the wait still ends it.
WaitResult WaitForInput() {
  sigset_t stops, previous;
  sigemptyset(&stops);
  for (int sig : StopSignals()) sigaddset(&stops, sig);
  ::sigprocmask(SIG_BLOCK, &stops, &previous);
  if (StopSignal()) {
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    return WaitResult::Stop;
  }
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int result = ::ppoll(&input, 1, nullptr, &previous);
  int error = errno;
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (result > 0) {
    if ((input.revents & POLLIN) != 0) return WaitResult::Ready;
    RequestStop(SIGHUP);  // hung up or closed
    return WaitResult::Stop;
  }
  if (result < 0 && error == EINTR) return WaitResult::Interrupted;
  RequestStop(SIGHUP);
  return WaitResult::Stop;
}

int PopKey() {
  int key = gCurses.keys[gCurses.keyHead];
  gCurses.keyHead = (gCurses.keyHead + 1) % gCurses.keys.size();
  --gCurses.keyCount;
  return key;
}

bool TerminalSize(int& columns, int& rows) {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
  columns = size.ws_col;
  rows = size.ws_row;
  return true;
}

void SendToTerminal(const std::string& bytes) { (void)!::write(STDOUT_FILENO, bytes.data(), bytes.size()); }

// A terminal smaller than the screen is asked to grow to it (never to
// shrink in the other direction), before the library takes it over.
void AskForFullSize() {
  int columns = 0, rows = 0;
  if (!TerminalSize(columns, rows) || (columns >= kScreenColumns && rows >= kScreenRows)) return;
  gCurses.oldColumns = columns;
  gCurses.oldRows = rows;
  gCurses.askedColumns = std::max(columns, kScreenColumns);
  gCurses.askedRows = std::max(rows, kScreenRows);
  SendToTerminal(WindowSizeRequest(gCurses.askedColumns, gCurses.askedRows));
}

// At the end the old size is asked back, unless the window has since been
// given a size of the user's choosing.
void GiveSizeBack() {
  if (gCurses.askedColumns == 0) return;
  int columns = 0, rows = 0;
  if (TerminalSize(columns, rows) && columns == gCurses.askedColumns && rows == gCurses.askedRows)
    SendToTerminal(WindowSizeRequest(gCurses.oldColumns, gCurses.oldRows));
  gCurses.askedColumns = gCurses.askedRows = 0;
}
}  // namespace

bool TerminalAvailable() { return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1; }

void TerminalOpen() {
  if (gCurses.open) return;
  AskForFullSize();
  if (gCurses.screen) {  // opened before and closed: take it back
    gCurses.open = true;
    gCurses.suspended = true;
    TerminalResume();
    return;
  }
  std::setlocale(LC_ALL, "");
  // Numbers are written and read with a point whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  // The plain C locale cannot show Cyrillic; a UTF-8 terminal is the norm.
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  gCurses.crash.haveSavedModes = ::tcgetattr(STDIN_FILENO, &gCurses.crash.savedModes) == 0;
  // Installed first, so that the library keeps its own handlers off them.
  InstallHandlers();
  gCurses.screen = newterm(nullptr, stdout, stdin);
  if (!gCurses.screen) FatalError("Терминал не открыт: переменная TERM не задана или неизвестна", 1);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);  // reads never block; the wait is ppoll's
  if (!std::getenv("ESCDELAY")) set_escdelay(kDefaultEscDelayMs);
  InitColors();
  gCurses.crash.resetLength = 0;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) AppendCapability(cap);
  if (!gCurses.closeAtExit) {
    gCurses.closeAtExit = true;
    std::atexit(TerminalClose);
  }
  gCurses.open = true;
  gCurses.suspended = false;
  ArmCrashRestore();
  gCurses.shadowValid = false;
  gCurses.cursorShown = -1;
  // Until it has once come back from endwin the library flushes after every
  // cursor move, so a frame would reach the terminal in dozens of pieces.
  // One round trip now, before anything is shown, lets a frame go out in
  // whole buffers.
  def_prog_mode();
  endwin();
  wrefresh(stdscr);
}

void TerminalClose() {
  if (!gCurses.open) return;
  DisarmCrashRestore();
  if (!gCurses.suspended) endwin();
  GiveSizeBack();
  gCurses.open = false;
  gCurses.suspended = false;
  gCurses.keyCount = 0;
  gCurses.leaveRequested = false;
}

void TerminalPresent() {
  if (!gCurses.open || gCurses.suspended) return;
  // Held for the screen whatever the size, so a terminal that shrinks to
  // 24 rows hides the row this screen chose.
  gCurses.hiddenRow = HeldHiddenRow(gCurses.hiddenRow, gScreen.rowsWritten, gScreen.cells);
  gScreen.rowsWritten = 0;
  int shown = ShownRows();
  if (shown == 0) {
    ShowTooSmall(getmaxy(stdscr), getmaxx(stdscr));
    return;
  }
  if (gCurses.tooSmall) {
    gCurses.tooSmall = false;
    wclear(stdscr);
  }
  int hidden = shown < kScreenRows ? gCurses.hiddenRow : 0;
  if (hidden != gCurses.shownHidden) gCurses.shadowValid = false;
  gCurses.shownHidden = hidden;
  for (int row = 1; row <= shown; ++row) {
    int screenRow = ScreenRowAt(row, shown, hidden);
    for (int column = 1; column <= kScreenColumns; ++column) {
      auto at = static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
      const ScreenCell& cell = ScreenCellAt(column, screenRow);
      if (gCurses.shadowValid && gCurses.shadow[at] == cell) continue;
      DrawCell(column, row, cell);
      gCurses.shadow[at] = cell;
    }
  }
  gCurses.shadowValid = true;
  gCurses.screenShown = true;
  // Hidden before the frame is drawn, shown after it, so it never flickers
  // across the screen. A hidden cursor is left wherever drawing ended, so no
  // move is spent on it.
  int cursorRow = TerminalRowOf(std::clamp(gScreen.cursorRow, 1, kScreenRows), shown, hidden);
  bool cursorShown = gScreen.cursorVisible && cursorRow > 0;
  leaveok(stdscr, cursorShown ? FALSE : TRUE);
  if (!cursorShown) ShowCursor(false);
  wmove(stdscr, std::max(cursorRow, 1) - 1, std::clamp(gScreen.cursorColumn, 1, kScreenColumns) - 1);
  wrefresh(stdscr);
  if (cursorShown) ShowCursor(true);
}

void TerminalSetRelayout(void (*relayout)()) { gCurses.relayout = relayout; }

void TerminalSetTextColors(int fg, int bg) {
  bool have = fg >= 0 && gCurses.pairZeroFree;
  TerminalColors look = have ? MapPcColors(fg, bg, gCurses.colorDepth) : TerminalColors{};
  if (have == gCurses.haveTextLook && (!have || (look.fg == gCurses.textLook.fg && look.bg == gCurses.textLook.bg)))
    return;
  gCurses.haveTextLook = have;
  gCurses.textLook = look;
  // The library then needs no colour sequence for such a cell, nor one to
  // go back to pair 0 at the end of a frame. Only the text's cells take
  // pair 0, and every cell is drawn anew with its new pair now and when the
  // text goes, so none shows pair 0 in colours it no longer has.
  if (have)
    assume_default_colors(look.fg, look.bg);
  else
    use_default_colors();
  gCurses.shadowValid = false;
}

int TerminalRows() {
  int shown = gCurses.open && !gCurses.suspended ? ShownRows() : 0;
  return shown == 0 ? kScreenRows : shown;
}

bool TerminalScreenShown() { return gCurses.screenShown; }

bool TerminalKeyWaiting() {
  if (gCurses.keyCount > 0) return true;
  if (!gCurses.open || gCurses.suspended || StopSignal()) return false;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0) ReadBurst();
  return gCurses.keyCount > 0;
}

int TerminalNextKey() {
  bool wasReady = false;
  int emptyReads = 0;
  for (;;) {
    if (StopSignal() || !gCurses.open || gCurses.suspended) return kTerminalStop;
    if (gCurses.leaveRequested) return kTerminalLeave;
    if (gCurses.keyCount > 0) return PopKey();
    // Also picks up a resize noticed while the program was busy.
    std::size_t read = ReadBurst();
    if (gCurses.keyCount > 0 || gCurses.leaveRequested) continue;
    if (read > 0 || !wasReady)
      emptyReads = 0;
    else if (++emptyReads >= kEmptyReadsLimit) {
      RequestStop(SIGHUP);  // end of input: nobody is typing any more
      return kTerminalStop;
    }
    WaitResult waited = WaitForInput();
    if (waited == WaitResult::Stop) return kTerminalStop;
    wasReady = waited == WaitResult::Ready;
  }
}

void TerminalSuspend() {
  if (!gCurses.open || gCurses.suspended) return;
  DisarmCrashRestore();
  def_prog_mode();
  endwin();
  gCurses.suspended = true;
}

void TerminalResume() {
  if (!gCurses.open || !gCurses.suspended) return;
  gCurses.suspended = false;
  gCurses.cursorShown = -1;
  reset_prog_mode();
  ArmCrashRestore();
  Repaint();
}
