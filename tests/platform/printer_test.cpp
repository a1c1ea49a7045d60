#include "platform/printer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { PrinterClose(); }
  void TearDown() override {
    PrinterClose();
    ::unsetenv("VELTAROK_PRINTER");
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
  fs::path bin = dir_ / "bin";
  fs::create_directory(bin);
  fs::path args = dir_ / "args.out", text = dir_ / "text.out";
  {
    std::ofstream lp(bin / "lp");
    lp << "#!/bin/sh\nprintf '[%s]' \"$@\" >" << args.string() << "\ncat >" << text.string()
       << "\n[ \"$1\" != -d ] || [ \"$2\" != broken ]\n";
  }
  fs::permissions(bin / "lp", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);

  struct SpoolCase {
    const char* setting;
    const char* arguments;
    int code;
  };
  const SpoolCase cases[] = {
      {"lp", "[]", 0},  // printf prints its format once without arguments
      {"lp:Office 2", "[-d][Office 2]", 0},
      {"lp:broken", "[-d][broken]", 1},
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
    EXPECT_EQ(c.arguments, Read(args));
    EXPECT_EQ("Привет\n\f╔═╗ end\n", Read(text));
  }
  ::setenv("PATH", path.c_str(), 1);
}
