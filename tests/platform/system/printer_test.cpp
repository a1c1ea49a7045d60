#include "platform/system/printer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fake_spooler.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrinterClose();
    PrinterSetPages({});
  }
  void TearDown() override {
    PrinterClose();
    PrinterSetPages({});
    ::unsetenv("VELTAROK_PRINTER");
    ::unsetenv("VELTAROK_LP_OPTIONS");
  }
  void Use(const std::string& setting) {
    PrinterClose();
    ::setenv("VELTAROK_PRINTER", setting.c_str(), 1);
  }
  std::string Read(const fs::path& p) { return ScratchDir::Get(p); }
  ScratchDir scratch_;
  fs::path dir_ = scratch_.root;
};
}  // namespace

TEST_F(PrinterTest, AFileReceivesTheBytesAndLineEnds) {
  fs::path out = dir_ / "lp.out";
  Use(out.string());
  EXPECT_EQ(0, PrinterWrite("\x1B\x0F"));
  EXPECT_EQ(0, PrinterWriteLine("line"));
  PrinterClose();
  EXPECT_EQ(0, PrinterWriteLine(""));  // opened again, appending
  PrinterClose();
  EXPECT_EQ(std::string("\x1B\x0Fline\r\n\r\n"), Read(out));
}

TEST_F(PrinterTest, FailureIsReportedAndTheNextWriteOpensAgain) {
  fs::path out = dir_ / "later" / "lp.out";
  Use(out.string());
  EXPECT_EQ(ENOENT, PrinterWrite("a"));
  EXPECT_EQ(ENOENT, PrinterWrite("a"));
  fs::create_directory(dir_ / "later");
  EXPECT_EQ(0, PrinterWrite("b"));
  PrinterClose();
  EXPECT_EQ("b", Read(out));
}

TEST_F(PrinterTest, ACommandReadsTheBytesWithoutAShell) {
  // Blanks separate arguments; what a shell would expand or split on
  // reaches the program as it stands.
  fs::path out = dir_ / "piped.out";
  fs::path literal = dir_ / "$HOME;x*";
  Use("|  tee  -a  " + out.string() + "\t" + literal.string());
  EXPECT_EQ(0, PrinterWriteLine("one"));
  EXPECT_EQ(0, PrinterWriteLine("two"));
  EXPECT_EQ(0, PrinterEndJob().code);  // waits for the command, so its output is complete
  EXPECT_EQ("one\r\ntwo\r\n", Read(out));
  EXPECT_EQ("one\r\ntwo\r\n", Read(literal));
}

TEST_F(PrinterTest, QuotesGroupWordsIntoOneArgument) {
  fs::path out = dir_ / "args.out";
  Use("|sh -c 'printf \"[%s]\" \"$@\" >\"$0\"' " + out.string() + " \"a b\" 'c\"d' e''f \"\" x\"'y'\"z");
  EXPECT_EQ(0, PrinterWrite("x"));
  EXPECT_EQ(0, PrinterEndJob().code);
  EXPECT_EQ("[a b][c\"d][ef][][x'y'z]", Read(out));

  Use("|tee 'open quote");
  EXPECT_EQ(EINVAL, PrinterWrite("x"));
}

TEST_F(PrinterTest, ACommandThatCannotRunIsAnErrorAndItsExitStatusEndsTheJob) {
  Use("|" + (dir_ / "no-such-program").string());
  EXPECT_EQ(ENOENT, PrinterWrite("x"));
  Use("|");
  EXPECT_NE(0, PrinterWrite("x"));

  struct Case {
    const char* command;
    int code;
    const char* errorLine;
  };
  const Case cases[] = {
      // Ends without reading: whatever it did not take is dropped, and
      // its status decides.
      {"|true", 0, ""},
      {"|false", 1, ""},
      {"|sh -c 'kill -KILL $$'", 128 + 9, ""},
      // Its first error line, with no character that could move the
      // cursor on the screen.
      {"|sh -c 'cat >/dev/null; printf \"lp:\\tno printer\\r\\nsecond\\n\" >&2; exit 2'", 2, "lp: no printer"},
  };
  std::string block(4096, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Use(c.command);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(0, PrinterWrite(block));
    PrintJobEnd end = PrinterEndJob();
    EXPECT_EQ(c.code, end.code);
    EXPECT_TRUE(end.byCommand);
    EXPECT_EQ(c.errorLine, end.errorLine);
  }
}

// "lp" and "lp:QUEUE" hand the job to the print spooler: its command gets
// the queue as one argument and UTF-8 text without the printer's codes.
TEST_F(PrinterTest, TheSpoolerGetsPlainTextAndItsQueue) {
  FakeSpooler spooler(dir_);
  struct SpoolCase {
    const char* setting;
    std::vector<std::string> arguments;
    int code;
    const char* errorLine;
  };
  const SpoolCase cases[] = {
      {"lp", {}, 0, ""},
      {"lp:Office 2", {"-d", "Office 2"}, 0, ""},
      {"lp:broken", {"-d", "broken"}, 1, "lp: Error - The printer or class does not exist."},
  };
  for (const SpoolCase& c : cases) {
    SCOPED_TRACE(c.setting);
    Use(c.setting);
    EXPECT_EQ(0, PrinterWrite("\x1B\x0F"));
    EXPECT_EQ(0, PrinterWriteLine("\x8F\xE0\xA8\xA2\xA5\xE2"));  // Привет
    EXPECT_EQ(0, PrinterWrite("\f"));
    EXPECT_EQ(0, PrinterWriteLine("\xC9\xCD\xBB end"));
    EXPECT_EQ(0, PrinterWrite("\x1B\x12"));
    PrintJobEnd end = PrinterEndJob();
    EXPECT_EQ(c.code, end.code);
    EXPECT_TRUE(end.byCommand);
    EXPECT_EQ(c.errorLine, end.errorLine);
    EXPECT_EQ(c.arguments, spooler.LpArguments());
    // The line end at the end of the job would start a blank sheet.
    EXPECT_EQ("Привет\n\f╔═╗ end", spooler.LpInput());
  }
}

// Line ends go out once text follows them, however the job was written;
// at its end they would only add a blank sheet after the last form feed.
TEST_F(PrinterTest, TheSpoolerJobEndsWithItsLastTextOrFormFeed) {
  FakeSpooler spooler(dir_);
  struct Case {
    std::vector<std::string> writes;
    const char* text;
  };
  const Case cases[] = {
      {{"page 1\r\n", "\f", "\r\n"}, "page 1\n\f"},
      {{"a\r\n", "\r\n", "\x1B\x12", "\fb\r\n", "\r\n"}, "a\n\n\fb"},
      {{"\r\n", "\r\n"}, ""},
  };
  Use("lp");
  for (const Case& c : cases) {
    for (const std::string& bytes : c.writes) ASSERT_EQ(0, PrinterWrite(bytes));
    EXPECT_EQ(0, PrinterEndJob().code);
    EXPECT_EQ(c.text, spooler.LpInput());
  }
}

namespace {
// What the spooler's text filter makes of a pitch: the characters or lines
// that fit on the sheet between margins, rounded down as the filter does.
int FitsBetween(const std::string& pitch, double sheet, double margins) {
  return static_cast<int>((sheet - margins) / 72.0 * std::stof(pitch));
}

// The value of the -o option NAME=..., empty when there is none.
std::string OptionValue(const std::vector<std::string>& arguments, const std::string& name) {
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == "-o" && arguments[i + 1].starts_with(name + "="))
      return arguments[i + 1].substr(name.size() + 1);
  return "";
}
}  // namespace

// Each page on one sheet with no line wrapped: the pitch fits the widest
// line and the longest page between the margins (a page's last line end
// needs a row of its own before its form feed), and no finer than that,
// nor larger than the spooler's own 10 characters and 6 lines an inch.
TEST_F(PrinterTest, TheSpoolerPitchFitsEachPageOnOneSheetOfItsPaper) {
  FakeSpooler spooler(dir_);
  struct Case {
    PrintPages pages;
    const char* lpOptions;  // VELTAROK_LP_OPTIONS
    const char* queueDefaults;
    double width, height;  // the sheet, in points
  };
  const Case cases[] = {
      {{89, 61}, "", "", 595, 841},                              // the example's report on A4
      {{89, 61}, "-o media=Letter", "media=A4", 612, 792},       // the setting wins
      {{89, 61}, "-n 2", "media=na_letter_8.5x11in", 612, 792},  // else the queue's
      {{90, 59}, "-o media=Letter", "", 612, 792},               // 12 cpi and 6 lpi exactly
      {{130, 100}, "", "", 595, 841},
      {{132, 66}, "-o media=iso_a5_148x210mm", "", 419, 595},
      {{20, 5}, "", "", 595, 841},  // the spooler's own pitch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pages.columns) + " x " + std::to_string(c.pages.lines) + " " + c.lpOptions);
    spooler.SetQueueDefaults(c.queueDefaults);
    ::setenv("VELTAROK_LP_OPTIONS", c.lpOptions, 1);
    PrinterSetPages(c.pages);
    Use("lp:Office");
    ASSERT_EQ(0, PrinterWriteLine("x"));
    ASSERT_EQ(0, PrinterEndJob().code);
    std::vector<std::string> arguments = spooler.LpArguments();
    EXPECT_EQ("text/plain", OptionValue(arguments, "document-format"));
    auto expectFit = [&](const char* pitchName, double sheet, const char* before, const char* after, int cells,
                         double least) {
      SCOPED_TRACE(pitchName);
      double margins = std::stod(OptionValue(arguments, before)) + std::stod(OptionValue(arguments, after));
      std::string pitch = OptionValue(arguments, pitchName);
      EXPECT_GE(FitsBetween(pitch, sheet, margins), cells) << pitch;
      EXPECT_GE(std::stod(pitch), least) << pitch;
      if (std::stod(pitch) > least) {
        EXPECT_LT(FitsBetween(std::to_string(std::stod(pitch) - 0.02), sheet, margins), cells) << pitch;
      }
    };
    expectFit("cpi", c.width, "page-left", "page-right", c.pages.columns, 10);
    expectFit("lpi", c.height, "page-top", "page-bottom", c.pages.lines + 1, 6);
  }
  ::unsetenv("VELTAROK_LP_OPTIONS");
  PrinterSetPages({});
}

// VELTAROK_LP_OPTIONS: words as in a command line, after the chosen
// options so that they win; lpoptions is asked for the queue's paper only
// when they name none.
TEST_F(PrinterTest, TheSettingsOptionsFollowTheChosenOnes) {
  FakeSpooler spooler(dir_);
  PrinterSetPages({80, 60});
  struct Case {
    const char* setting;
    const char* lpOptions;
    bool asksTheQueue;
    std::vector<std::string> lpoptionsArguments;
  };
  const Case cases[] = {
      {"lp:Office", "-o 'media=Letter' -t \"Отчет за май\" -o cpi=17", false, {}},
      {"lp:Office", "-t \"Отчет за май\" -o cpi=17", true, {"-p", "Office"}},
      {"lp", "-t \"Отчет за май\" -o cpi=17", true, {}},  // the default destination's
  };
  const std::vector<std::string> given{"-t", "Отчет за май", "-o", "cpi=17"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " " + c.lpOptions);
    spooler.Forget();
    ::setenv("VELTAROK_LP_OPTIONS", c.lpOptions, 1);
    Use(c.setting);
    ASSERT_EQ(0, PrinterWriteLine("x"));
    ASSERT_EQ(0, PrinterEndJob().code);
    std::vector<std::string> arguments = spooler.LpArguments();
    ASSERT_GT(arguments.size(), given.size());
    auto chosenEnd = arguments.end() - static_cast<std::ptrdiff_t>(given.size());
    EXPECT_EQ(given, std::vector<std::string>(chosenEnd, arguments.end()));
    EXPECT_NE("", OptionValue(std::vector<std::string>(arguments.begin(), chosenEnd), "cpi"));
    EXPECT_EQ(c.asksTheQueue, spooler.LpoptionsRan());
    EXPECT_EQ(c.lpoptionsArguments, spooler.LpoptionsArguments());
  }
  // A quote left open runs nothing.
  ::setenv("VELTAROK_LP_OPTIONS", "-t 'open", 1);
  Use("lp");
  EXPECT_EQ(EINVAL, PrinterWrite("x"));
  ::unsetenv("VELTAROK_LP_OPTIONS");
}

// The paper: the last size among the lp options, else the queue's, else
// A4; a media that names no size (a tray, a type) says nothing.
TEST(SpoolerPaper, ComesFromTheOptionsTheQueueOrA4) {
  struct Case {
    std::vector<std::string> lpOptions;
    const char* queueDefaults;
    const char* name;
    double width, height;
  };
  const Case cases[] = {
      {{}, "", "A4", 595, 841},
      {{"-o", "media=Letter"}, "media=A4", "Letter", 612, 792},
      {{"-o", "sides=two-sided MEDIA=legal"}, "", "Legal", 612, 1008},
      {{"-omedia=iso_a5_148x210mm"}, "", "iso_a5_148x210mm", 419, 595},
      {{"-o", "media=A4", "-o", "PageSize=Letter"}, "", "Letter", 612, 792},
      {{"-o", "media=Tray1,A3"}, "", "A3", 841, 1190},
      {{"-o", "media=Tray1"}, "media=na_letter_8.5x11in", "na_letter_8.5x11in", 612, 792},
      {{"-n", "media=Letter"}, "", "A4", 595, 841},  // not an -o option
      {{}, "copies=1 printer-info='Letter tray, A3' media=A4.Fullbleed\n", "A4", 595, 841},
      {{}, "media=Custom.8x10in", "Custom.8x10in", 576, 720},
      {{"-o", "media=iso_a4_0x0mm"}, "media=x_1e9x1e9in", "A4", 595, 841},  // no sheet of paper
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paper paper = SpoolerPaper(c.lpOptions, c.queueDefaults);
    EXPECT_EQ(c.name, paper.name);
    EXPECT_EQ(c.width, paper.width);
    EXPECT_EQ(c.height, paper.height);
  }
}

// VELTAROK_PRINTER chooses the printer; without it /dev/lp0, or the
// spooler's default destination where there is no /dev/lp0 but lp is
// installed.
TEST_F(PrinterTest, ThePrinterChosenAndTheDefault) {
  struct Case {
    const char* setting;
    PrinterKind kind;
    const char* target;
  };
  const Case cases[] = {
      {"lp", PrinterKind::Spooler, ""},
      {"lp:Office 2", PrinterKind::Spooler, "Office 2"},
      {"|lp -o raw", PrinterKind::Command, "lp -o raw"},
      {"/tmp/print.out", PrinterKind::Path, "/tmp/print.out"},
      {"lpt", PrinterKind::Path, "lpt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    Use(c.setting);
    PrinterChoice choice = ChosenPrinter();
    EXPECT_EQ(c.kind, choice.kind);
    EXPECT_EQ(c.target, choice.target);
    EXPECT_TRUE(choice.bySetting);
  }

  if (fs::exists("/dev/lp0")) GTEST_SKIP() << "this machine has /dev/lp0";
  Use("");
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir_ / "empty").c_str(), 1);
  PrinterChoice choice = ChosenPrinter();
  EXPECT_EQ(PrinterKind::Path, choice.kind);
  EXPECT_EQ("/dev/lp0", choice.target);
  EXPECT_FALSE(choice.bySetting);
  EXPECT_EQ(ENOENT, PrinterWrite("x"));
  ::setenv("PATH", path.c_str(), 1);

  FakeSpooler spooler(dir_);
  choice = ChosenPrinter();
  EXPECT_EQ(PrinterKind::Spooler, choice.kind);
  EXPECT_EQ("", choice.target);
  EXPECT_FALSE(choice.bySetting);
  ASSERT_EQ(0, PrinterWriteLine("x"));
  EXPECT_EQ(0, PrinterEndJob().code);
  EXPECT_EQ(std::vector<std::string>{}, spooler.LpArguments());
  EXPECT_EQ("x", spooler.LpInput());
}
