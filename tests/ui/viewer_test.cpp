/*
 * Runs ShowInViewer on files written to a temporary directory, feeds it keys from a script and
 * compares the emulated 25-row screen with expected text. A script that runs out ends the viewer
 * with KeyScriptExhausted, which freezes the last drawn screen for checking; a script that ends in
 * Esc tests a normal return instead. The later tests set environment variables that hand the file
 * to an external program, here small shell scripts that write down what they were given. Keys,
 * screen and environment are global to the process, so the fixtures reset the script and unset the
 * variables around each test, and loops over cases reset the script again.
 */
#include "ui/viewer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/screen.h"
#include "platform/terminal/small_terminal.h"
#include "tests/support/keyscript.h"

namespace {
namespace fs = std::filesystem;

// Gives each test its own directory, an empty key script and no external viewer, so that
// ShowInViewer uses the built-in one unless the test sets the variable itself.
class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "viewer_test.XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the buffer it is given, so the pattern must be a writable
    // string, and dir can be set only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // A value inherited from the shell that started the tests would otherwise send the files to
    // that program.
    unsetenv("VELTAROK_VIEWER");
    ScriptReset();
  }
  void TearDown() override {
    unsetenv("VELTAROK_VIEWER");
    fs::remove_all(dir);
  }
  std::string Write(const std::string& name, std::string_view bytes) {
    std::string path = (dir / name).string();
    // Binary mode keeps CR, LF and Ctrl-Z bytes as given. The unnamed stream is closed at the end
    // of this statement, so the bytes are in the file before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A report: 60 numbered lines, a tab, a page break, a 120-column line.
  std::string Report() {
    std::string text;
    // The extra lines go in before numbers 3, 5 and 7. The form feed splits its line into three
    // view lines (text, rule, text), so the view has 60 + 1 + 3 + 1 = 65 lines: the tab line is
    // the 3rd, the rule the 7th and the wide line the 11th.
    for (int i = 1; i <= 60; ++i) {
      if (i == 3) text += "a\tb\r\n";
      if (i == 5) text += std::string("конец\fначало\r\n"_cp);
      if (i == 7) text += std::string(110, '=') + "0123456789\r\n";
      text += std::string("Строка "_cp) + std::to_string(i) + "\r\n";
    }
    return Write("report.txt", text);
  }
  // Runs the viewer until the key script is used up; the screen stays as
  // the viewer last drew it.
  void ViewUntilScriptEnds(const std::string& path) { EXPECT_THROW(ShowInViewer(path), KeyScriptExhausted); }

  fs::path dir;
};

TEST_F(ViewerTest, ShowsTheFileWithTabsPageBreaksAndStatus) {
  std::string path = Report();
  ViewUntilScriptEnds(path);
  EXPECT_EQ(TextAt(1, 1, 10), "Строка 1  ");
  EXPECT_EQ(TextAt(1, 3, 10), "a       b ");
  EXPECT_EQ(TextAt(1, 6, 6), "конец ");
  std::string pageBreak;
  // The rule character takes three bytes in UTF-8, so the string is built by appending and not
  // with the count-and-char constructor.
  for (int i = 0; i < 80; ++i) pageBreak += "─";
  EXPECT_EQ(RowUtf8(7), pageBreak);
  EXPECT_EQ(FgAt(1, 7), 3);
  EXPECT_EQ(TextAt(1, 8, 7), "начало ");
  // At the left edge the 120-column line shows its first 80 columns, which are all "="; its digits
  // start at column 111.
  EXPECT_EQ(TextAt(1, 11, 80), std::string(80, '='));
  EXPECT_EQ(FgAt(1, 1), 7);
  EXPECT_EQ(BgAt(1, 1), 1);
  std::string status = RowUtf8(25);
  EXPECT_NE(status.find(Cp866ToUtf8(path)), std::string::npos) << status;
  EXPECT_NE(status.find("Строка 1 из 65"), std::string::npos) << status;
  EXPECT_EQ(TextAt(69, 25, 12), "Esc - выход ");
  EXPECT_FALSE(gScreen.cursorVisible);
}

TEST_F(ViewerTest, ScrollsAndStopsAtTheEdges) {
  std::string path = Report();  // 65 view lines; the 120-column one is the 11th
  struct Case {
    const char* name;
    std::initializer_list<int> scans;
    // The first screen row without its trailing blanks; "" when the text has been scrolled off to
    // the left.
    const char* row1;
    const char* wideLineAt71;  // columns 71-80 of row 11
  };
  const Case cases[] = {
      {"down", {kScanDown}, "Строка 2", nullptr},
      {"up stops at the top", {kScanUp, kScanUp}, "Строка 1", nullptr},
      {"page down", {kScanPgDn}, "Строка 20", nullptr},
      {"page down stops at the last page", {kScanPgDn, kScanPgDn, kScanPgUp}, "Строка 13", nullptr},
      {"end shows the last page", {kScanEnd}, "Строка 37", nullptr},
      {"down stops at the end", {kScanEnd, kScanDown}, "Строка 37", nullptr},
      {"home goes back", {kScanEnd, kScanRight, kScanHome}, "Строка 1", "=========="},
      {"right", {kScanRight}, "", "=========="},
      {"right stops at column 120",
       {kScanRight, kScanRight, kScanRight, kScanRight, kScanRight, kScanRight},
       "",
       "0123456789"},
      {"left stops at column 1", {kScanRight, kScanLeft, kScanLeft}, "Строка 1", "=========="},
  };
  for (const Case& c : cases) {
    ScriptReset();
    for (int scan : c.scans) ScriptExtended(scan);
    ViewUntilScriptEnds(path);
    std::string row1 = RowUtf8(1);
    // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is the
    // empty string the "right" cases expect.
    EXPECT_EQ(row1.substr(0, row1.find_last_not_of(' ') + 1), c.row1) << c.name;
    // A null pointer means the case makes no claim about the wide line.
    if (c.wideLineAt71) {
      EXPECT_EQ(TextAt(71, 11, 10), c.wideLineAt71) << c.name;
    }
  }
}

// Through a window of 24 rows the text has rows 2-24, and the window
// hides the empty row 1: a page is the 23 lines seen, so paging skips
// none, and a resize lays the page out again at once.
TEST_F(ViewerTest, OnATerminalOf24RowsAPageIsThe23LinesShown) {
  std::string path = Report();  // view line k (from 12 on) is "Строка k-5"
  struct Case {
    const char* name;
    int rows;
    std::initializer_list<int> scans;
    bool resizeLast;   // the terminal goes from 25 to 24 rows after the keys
    const char* row2;  // and rows 24 and 25
    const char* row24;
    const char* position;
  };
  const Case cases[] = {
      {"the first page", 24, {}, false, "Строка 1", "Строка 18", "Строка 1 из 65"},
      {"page down: the line after the last seen", 24, {kScanPgDn}, false, "Строка 19", "Строка 41", "Строка 24 из 65"},
      {"page up back", 24, {kScanPgDn, kScanPgUp}, false, "Строка 1", "Строка 18", "Строка 1 из 65"},
      {"end", 24, {kScanEnd}, false, "Строка 38", "Строка 60", "Строка 43 из 65"},
      {"a terminal that shrinks", 25, {kScanPgDn}, true, "Строка 20", "Строка 42", "Строка 25 из 65"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptReset();
    ScriptTerminalRows(c.rows);
    for (int scan : c.scans) ScriptExtended(scan);
    // Queued after the keys, so the page down is handled while the terminal still has 25 rows.
    if (c.resizeLast) ScriptResize(24);
    ViewUntilScriptEnds(path);
    EXPECT_EQ(RowUtf8(1), std::string(80, ' '));
    auto trimmed = [](std::string row) { return row.substr(0, row.find_last_not_of(' ') + 1); };
    EXPECT_EQ(trimmed(RowUtf8(2)), c.row2);
    EXPECT_EQ(trimmed(RowUtf8(24)), c.row24);
    EXPECT_NE(RowUtf8(25).find(c.position), std::string::npos) << RowUtf8(25);
    // The status line in row 25 must stay visible, so the one row given up has to be the blank
    // first one.
    EXPECT_EQ(HiddenRow(gScreen.cells), 1);
  }
}

TEST_F(ViewerTest, ALongNameIsShortenedFromTheStartOfTheStatusLine) {
  // The name alone has 79 characters, too many for the status line beside the position and the Esc
  // hint.
  std::string path = Write(std::string(70, 'n') + "-tail.txt", "x\r\n");
  ViewUntilScriptEnds(path);
  std::string status = RowUtf8(25);
  // "Esc" starts at column 69 and "Строка 1 из 1" takes columns 55-67, which leaves columns 2-51
  // for the name: three dots and its last 47 characters. The directory and the first of the n's
  // are lost, while the end with the extension stays.
  EXPECT_EQ(status.substr(0, 8), " ...nnnn") << status;
  EXPECT_NE(status.find("n-tail.txt   Строка 1 из 1 Esc"), std::string::npos) << status;
  EXPECT_EQ(TextAt(69, 25, 12), "Esc - выход ");
}

TEST_F(ViewerTest, EscLeavesWithTheCallersColoursWindowAndCursor) {
  std::string path = Report();
  // Colours, window, cursor position and visibility are all set to values the viewer does not use
  // itself, so a setting it failed to restore would show.
  ScreenSetColors(14, 2);
  ScreenSetWindow(5, 5, 20, 10);
  ScreenGotoXY(3, 2);
  ScreenShowCursor(true);
  ScriptExtended(kScanDown);
  ScriptKey('x');  // other keys are ignored
  ScriptKey(kKeyEsc);
  ShowInViewer(path);
  // Zero proves that the viewer read past the ignored key and returned on Esc; had it stopped
  // earlier, keys would be left over.
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(gScreen.fg, 14);
  EXPECT_EQ(gScreen.bg, 2);
  EXPECT_EQ(gScreen.winLeft, 5);
  EXPECT_EQ(gScreen.winTop, 5);
  EXPECT_EQ(gScreen.winRight, 20);
  EXPECT_EQ(gScreen.winBottom, 10);
  // The cursor position counts from the window's corner, so it matches ScreenGotoXY(3, 2) only if
  // the window has been restored too.
  EXPECT_EQ(ScreenWhereX(), 3);
  EXPECT_EQ(ScreenWhereY(), 2);
  EXPECT_TRUE(gScreen.cursorVisible);
}

TEST_F(ViewerTest, EmptyFileAndLfLinesWithCtrlZ) {
  ViewUntilScriptEnds(Write("empty.txt", ""));
  // An empty file has no view lines, and the position then starts from 0, not 1.
  EXPECT_NE(RowUtf8(25).find("Строка 0 из 0"), std::string::npos);
  ScriptReset();
  // Ctrl-Z (0x1A) ends the text as in DOS, so what follows it must not appear. The escape stops
  // before "g", which is no hexadecimal digit.
  ViewUntilScriptEnds(Write("lf.txt", "one\ntwo\n\x1Agarbage"));
  EXPECT_EQ(TextAt(1, 1, 4), "one ");
  EXPECT_EQ(TextAt(1, 2, 4), "two ");
  EXPECT_EQ(TextAt(1, 3, 7), "       ");
}

TEST_F(ViewerTest, UnreadableFileShowsANoticeAndWaitsForOneKey) {
  ScreenWrite("Caller's screen");
  // The notice takes one key press. If it read just the first half of this extended key, the rest
  // would stay in the script and the count below would not be 0.
  ScriptExtended(kScanDown);  // an extended key is read whole
  ShowInViewer((dir / "missing.txt").string());
  EXPECT_EQ(ScriptRemaining(), 0);
  // The notice uses the bottom row alone and leaves the caller's text above it in place.
  EXPECT_EQ(TextAt(1, 1, 15), "Caller's screen");
  EXPECT_NE(RowUtf8(25).find("missing.txt не прочитан"), std::string::npos) << RowUtf8(25);

  ScriptKey('q');
  ShowInViewer(dir.string());  // a directory
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_NE(RowUtf8(25).find("не прочитан: это каталог"), std::string::npos) << RowUtf8(25);
}

// What the view lacks of a file is said until the first key, which then
// does what it always does.
TEST_F(ViewerTest, AFileShownInPartSaysSo) {
  struct Case {
    std::string path;
    const char* notice;
  };
  std::string lines;
  // One line more than the view's limit of 100000, the smallest file that is cut.
  for (int i = 1; i <= 100001; ++i) lines += std::to_string(i) + "\r\n";
  const Case cases[] = {
      {"/proc/self/mem", "/proc/self/mem прочитан не весь: ошибка ввода-вывода"},  // reading it fails at once
      {Write("long.txt", lines), "long.txt показан не весь: больше 100000 строк"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ScriptReset();
    // With no keys scripted, the viewer draws once and stops at its first request for a key, so
    // the notice is still on the screen.
    ViewUntilScriptEnds(c.path);
    EXPECT_NE(RowUtf8(25).find(c.notice), std::string::npos) << RowUtf8(25);
    EXPECT_EQ(FgAt(1, 25), 0);
    EXPECT_EQ(BgAt(1, 25), 3);
    ScriptReset();
    // The same file again with one key: End must both remove the notice and move the view.
    ScriptExtended(kScanEnd);
    ViewUntilScriptEnds(c.path);
    EXPECT_EQ(RowUtf8(25).find("не весь"), std::string::npos) << RowUtf8(25);
    EXPECT_EQ(TextAt(69, 25, 12), "Esc - выход ");
  }
  EXPECT_EQ(TextAt(1, 24, 7), "100000 ") << "End went to the last line shown";
  ScriptReset();
  ScriptKey(kKeyEsc);
  ShowInViewer("/proc/self/mem");
  EXPECT_EQ(ScriptRemaining(), 0) << "Esc leaves at once";
}

// Adds a shell script as the external viewer. Tests that don't install it set VELTAROK_VIEWER
// themselves, to a missing program, an empty value or another script.
class ExternalViewerTest : public ViewerTest {
 protected:
  // A viewer that records its arguments, one per line, after their count.
  void InstallRecordingViewer() {
    // "$#" comes first, so a path split into several arguments shows as a count other than 1. The
    // output replaces the file on each run, so one test can call the viewer repeatedly.
    std::string script = "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + (dir / "args").string() + "'\n";
    std::string viewer = Write("viewer.sh", script);
    fs::permissions(viewer, fs::perms::owner_all);
    setenv("VELTAROK_VIEWER", viewer.c_str(), 1);
    setenv("VELTAROK_VIEWER_ENCODING", "cp866", 1);  // the file itself
  }
  void TearDown() override {
    unsetenv("VELTAROK_VIEWER_ENCODING");
    ViewerTest::TearDown();
  }
  std::string RecordedArgs() {
    std::ifstream in(dir / "args");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ExternalViewerTest, GetsTheNativePathAsItsOneArgumentWithoutAShell) {
  InstallRecordingViewer();
  // Differs in letter case from the file written below, so the argument can match only if the
  // viewer finds the real directory entry and passes its name. The spaces, semicolon and $() would
  // be acted on if the path went through a shell command line.
  std::string name = (dir / "отчет; touch pwned $(touch pwned2).TXT").string();
  Write("ОТЧЕТ; touch pwned $(touch pwned2).txt", "x");
  ShowInViewer(Utf8ToCp866(name));  // no keys: the built-in viewer must not run
  EXPECT_EQ(RecordedArgs(), "1\n" + (dir / "ОТЧЕТ; touch pwned $(touch pwned2).txt").string() + "\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_FALSE(fs::exists("pwned2"));
}

// Nothing a viewer could take for an option or a command: a file in the
// current folder is given as a path.
TEST_F(ExternalViewerTest, ANameIsPassedAsAPath) {
  InstallRecordingViewer();
  // These files are not created: the test concerns the argument alone. Relative names gain "./"
  // unless they already start with "./" or "../"; an absolute path, tried after the loop, stays as
  // it is.
  const struct {
    const char* name;
    const char* passed;
  } cases[] = {
      {"-n.txt", "./-n.txt"},         {"+!sh.txt", "./+!sh.txt"}, {"Work.txt", "./Work.txt"},
      {"sub/-y.txt", "./sub/-y.txt"}, {"./x.txt", "./x.txt"},     {"../up.txt", "../up.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowInViewer(c.name);
    EXPECT_EQ(RecordedArgs(), std::string("1\n") + c.passed + "\n");
  }
  ShowInViewer(Utf8ToCp866((dir / "abs.txt").string()));
  EXPECT_EQ(RecordedArgs(), "1\n" + (dir / "abs.txt").string() + "\n");
}

TEST_F(ExternalViewerTest, AViewerThatCannotStartFallsBackToTheBuiltInOne) {
  setenv("VELTAROK_VIEWER", (dir / "no-such-viewer").c_str(), 1);
  std::string path = Report();
  // The Esc is for the built-in viewer; a count of 0 afterwards shows that it ran and took the
  // key.
  ScriptKey(kKeyEsc);
  ShowInViewer(path);
  EXPECT_EQ(ScriptRemaining(), 0);
  EXPECT_EQ(TextAt(1, 1, 8), "Строка 1");
}

TEST_F(ExternalViewerTest, AnEmptySettingMeansTheBuiltInViewer) {
  setenv("VELTAROK_VIEWER", "", 1);
  std::string path = Report();
  ScriptKey(kKeyEsc);
  ShowInViewer(path);
  EXPECT_EQ(TextAt(1, 1, 8), "Строка 1");
}
// In a UTF-8 locale the viewer reads a UTF-8 copy with LF line ends under
// the file's own name, gone when the viewer ends; in another locale, or
// when asked, it reads the file itself.
TEST_F(ExternalViewerTest, AViewerOfTodayReadsAUtf8Copy) {
  // Besides the path, this script saves the contents it was given, because a temporary copy is
  // gone by the time ShowInViewer returns.
  std::string script = "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + (dir / "args").string() + "'\ncat \"$1\" > '" +
                       (dir / "seen").string() + "'\n";
  fs::permissions(Write("viewer.sh", script), fs::perms::owner_all);
  setenv("VELTAROK_VIEWER", (dir / "viewer.sh").c_str(), 1);
  std::string report = Write("Work.txt", "\x8E\xE2\xE7\xA5\xE2\r\n\f\xC9\xCD\xBB\r\n");  // Отчет, a page break, ╔═╗
  auto Seen = [&] {
    std::ifstream in(dir / "seen", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const char* savedLocale = std::getenv("LC_ALL");
  // Copied because the setenv calls below may invalidate the pointer from getenv. LC_ALL is used
  // since it overrides LC_CTYPE and LANG.
  std::string locale = savedLocale ? savedLocale : "";

  struct Case {
    const char* locale;
    const char* encoding;
    bool copy;
  };
  // Both spellings of UTF-8 in a locale name must lead to a copy. The last case shows that the
  // encoding setting wins over a UTF-8 locale.
  for (const Case& c : {Case{"C.UTF-8", nullptr, true}, Case{"ru_RU.utf8", nullptr, true}, Case{"C", nullptr, false},
                        Case{"C.UTF-8", "cp866", false}}) {
    SCOPED_TRACE(std::string(c.locale) + (c.encoding ? " cp866" : ""));
    setenv("LC_ALL", c.locale, 1);
    if (c.encoding)
      setenv("VELTAROK_VIEWER_ENCODING", c.encoding, 1);
    else
      unsetenv("VELTAROK_VIEWER_ENCODING");
    ShowInViewer(Utf8ToCp866(report));
    std::string shown = RecordedArgs();
    ASSERT_FALSE(shown.empty());
    // Drops the newline printf added; the check above keeps pop_back from running on an empty
    // string, which is undefined.
    shown.pop_back();
    if (c.copy) {
      EXPECT_NE(report, shown);
      EXPECT_EQ("Work.txt", fs::path(shown).filename());
      EXPECT_FALSE(fs::exists(shown)) << "the copy is removed";
      // The copy keeps the name Work.txt by having a directory of its own, which must be removed
      // with it.
      EXPECT_FALSE(fs::exists(fs::path(shown).parent_path()));
      // CR LF has become LF and the CP866 bytes UTF-8, while the form feed is passed on.
      EXPECT_EQ("Отчет\n\f╔═╗\n", Seen());
    } else {
      EXPECT_EQ(report, shown);
      EXPECT_EQ("\x8E\xE2\xE7\xA5\xE2\r\n\f\xC9\xCD\xBB\r\n", Seen());
    }
  }
  if (savedLocale)
    setenv("LC_ALL", locale.c_str(), 1);
  else
    unsetenv("LC_ALL");
}
}  // namespace
