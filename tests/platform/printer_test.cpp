#include "platform/printer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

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
  PrinterClose();  // waits for the command, so its output is complete
  EXPECT_EQ("one\r\ntwo\r\n", Read(out));
  EXPECT_EQ("one\r\ntwo\r\n", Read(literal));
}

TEST_F(PrinterTest, ACommandThatCannotRunOrStopsReadingIsAnError) {
  Use("|" + (dir_ / "no-such-program").string());
  EXPECT_EQ(ENOENT, PrinterWrite("x"));
  Use("|");
  EXPECT_NE(0, PrinterWrite("x"));

  // A command that ends without reading: writing on gives EPIPE, and this
  // process lives on.
  Use("|true");
  int code = 0;
  std::string block(4096, 'x');
  for (int i = 0; i < 200 && code == 0; ++i) {
    code = PrinterWrite(block);
    if (code == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(EPIPE, code);
}
