#include "report/commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/project.h"
#include "platform/cp866.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/keyscript.h"

namespace fs = std::filesystem;

namespace {
class ReportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gProject = ProjectData{};
    gProject.reportBaseName = "Work";
    ScriptReset();
    ::unsetenv("VELTAROK_VIEWER");
    PrinterClose();
    ::setenv("VELTAROK_PRINTER", (dir_.root / "printer.out").c_str(), 1);
  }
  void TearDown() override {
    PrinterClose();
    ::unsetenv("VELTAROK_PRINTER");
  }
  ScratchDir dir_;
};

std::string ReadBytes(const std::string& path) { return ScratchDir::Get(path); }
void WriteBytes(const std::string& path, const std::string& bytes) { ScratchDir::Put(path, bytes); }

const char* const kBlocks[] = {"block1.txt",  "block21.txt", "block211.txt", "block22.txt", "block31.txt",
                               "block32.txt", "block4.txt",  "block5.txt",   "block6.txt",  "block7.txt"};

void EraseName() {
  for (int i = 0; i < 8; ++i) ScriptExtended(kScanDelete);
}
}  // namespace

TEST_F(ReportCommandTest, SaveReportJoinsTheBlocksWithPageBreaks) {
  std::string expected;
  for (int i = 0; i < 10; ++i) {
    // An empty block file still gives one empty line; LF-only lines come
    // out as CR LF.
    std::string content = i == 0 ? "" : "\r\nline of " + std::string(kBlocks[i]) + "\n";
    WriteBytes(kBlocks[i], content);
    expected += i == 0 ? "\r\n" : "\r\nline of " + std::string(kBlocks[i]) + "\r\n";
    if (i >= 3) expected += "\f";
  }
  EraseName();
  ScriptText("Rep");
  ScriptKey(kKeyEnter);
  EXPECT_TRUE(SaveReportAs());
  EXPECT_EQ(0, ScriptRemaining());
  EXPECT_EQ(expected, ReadBytes("Rep.txt"));
  EXPECT_EQ("Rep", gProject.reportBaseName);
  EXPECT_NE(RowUtf8(2).find("СОХРАНЕНИЕ ОТЧЕТА В ФАЙЛ"), std::string::npos);
}

TEST_F(ReportCommandTest, SaveReportCancelledOrFailingWritesNothing) {
  for (const char* b : kBlocks) WriteBytes(b, "x\r\n");
  WriteBytes("Work.txt", "old report\r\n");
  EraseName();
  ScriptKey(kKeyEnter);
  EXPECT_FALSE(SaveReportAs());
  EXPECT_EQ(0, ScriptRemaining());
  EXPECT_EQ("Work", gProject.reportBaseName);

  // A block file that is missing: the alert names it, the old report stays.
  fs::remove("block6.txt");
  ScriptReset();
  ScriptKeys({kKeyEnter, ' '});
  EXPECT_FALSE(SaveReportAs());
  EXPECT_EQ(0, ScriptRemaining());
  EXPECT_NE(RowUtf8(12).find("block6.txt"), std::string::npos) << RowUtf8(12);
  EXPECT_EQ("old report\r\n", ReadBytes("Work.txt"));
  EXPECT_EQ(10, dir_.FileCount());  // nine blocks and the old report, no temporary left

  // A name the file system refuses.
  fs::create_directory("Dir.txt");
  WriteBytes("block6.txt", "x\r\n");
  ScriptReset();
  EraseName();
  ScriptText("Dir");
  ScriptKeys({kKeyEnter, ' '});
  EXPECT_FALSE(SaveReportAs());
  EXPECT_EQ("Work", gProject.reportBaseName);
}

TEST_F(ReportCommandTest, ViewReport) {
  WriteBytes("Work.txt", "first report line\r\n");
  ScriptKeys({kKeyEnter, kKeyEsc});
  ViewReport();
  EXPECT_EQ(0, ScriptRemaining());
  EXPECT_NE(RowUtf8(1).find("first report line"), std::string::npos) << RowUtf8(1);

  for (const char* name : {"none", "*", "W?rk"}) {
    SCOPED_TRACE(name);
    ScriptReset();
    EraseName();
    ScriptText(name);
    ScriptKeys({kKeyEnter, ' '});
    ViewReport();
    EXPECT_EQ(0, ScriptRemaining());
    EXPECT_NE(RowUtf8(12).find("ОШИБКА!!! такого файла не существует"), std::string::npos) << RowUtf8(12);
    EXPECT_NE(RowUtf8(2).find("ПРОСМОТР ОТЧЕТА НА ЭКРАНЕ"), std::string::npos);
  }

  ScriptReset();
  EraseName();
  ScriptKey(kKeyEnter);
  ViewReport();  // returns without a message or a key
  EXPECT_EQ(0, ScriptRemaining());
  EXPECT_EQ("Work", gProject.reportBaseName);
}

// WaitKey swallows every key typed ahead, so a scripted command runs out
// of keys at the first wait after the one that took the script: the
// screen is checked at that point.
TEST_F(ReportCommandTest, PrintingSendsCondensedModeAroundTheLines) {
  WriteBytes("Work.txt", "one\r\ntwo\r\n\fthree\r\n");
  ScriptKeys({kKeyEnter, ' '});
  EXPECT_THROW(PrintReport(), KeyScriptExhausted);  // at the closing panel
  EXPECT_NE(RowUtf8(12).find("Данные благополучно напечатаны из файла 'Work.txt'"), std::string::npos)
      << RowUtf8(12);
  PrinterClose();
  EXPECT_EQ("\x1B\x0F\x1B\x0Fone\r\ntwo\r\n\fthree\r\n\x1B\x12", ReadBytes((dir_.root / "printer.out").string()));
}

TEST_F(ReportCommandTest, APrintIsCalledPrintedOnlyWhenThePrintCommandSucceeded) {
  WriteBytes("Work.txt", "one\r\ntwo\r\n");
  const std::string lines = "one\r\ntwo\r\n\x1B\x12";
  const std::string firstJob = "\x1B\x0F\x1B\x0F" + lines;  // after the readiness test
  const std::string retriedJob = "\x1B\x0F" + lines;
  const fs::path got = dir_.root / "got.out";
  const fs::path blank = dir_.root / "with blank.out";
  WriteBytes("refuse.sh", "cat >>\"$1\"\necho 'lp: принтер не найден' >&2\necho second >&2\nexit 1\n");
  struct Case {
    std::string command;
    const char* alert;  // none: printed
    fs::path output;    // what the command received, where it keeps it
  };
  const Case cases[] = {
      {"|true", nullptr, {}},
      {"|false", "ОШИБКА!!! Печать не удалась (код 1)", {}},
      {"|sh refuse.sh " + got.string(), "ОШИБКА!!! Печать не удалась: lp: принтер не найден (код 1)", got},
      {"|tee '" + blank.string() + "'", nullptr, blank},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    PrinterClose();
    ::setenv("VELTAROK_PRINTER", c.command.c_str(), 1);
    ScriptReset();
    ScriptKeys({kKeyEnter, ' '});
    EXPECT_THROW(PrintReport(), KeyScriptExhausted);  // at the closing panel, or at the alert
    std::string row = RowUtf8(12);
    if (!c.output.empty()) {
      EXPECT_EQ(firstJob, ReadBytes(c.output.string()));
    }
    if (!c.alert) {
      EXPECT_NE(row.find("Данные благополучно напечатаны из файла 'Work.txt'"), std::string::npos) << row;
      continue;
    }
    EXPECT_NE(row.find(c.alert), std::string::npos) << row;

    // The retry question: "Да" sends the whole job again, "Нет" gives up.
    if (!c.output.empty()) fs::remove(c.output);
    ScriptReset();
    ScriptKeys({kKeyEnter, ' '});
    ScriptPause();
    ScriptKey(' ');  // the alert
    ScriptPause();
    ScriptExtended(kScanRight);
    ScriptKeys({kKeyEnter, ' '});  // "Да", the alert again
    ScriptPause();
    ScriptKey(kKeyEnter);  // "Нет"
    EXPECT_THROW(PrintReport(), KeyScriptExhausted);  // at the closing panel
    EXPECT_EQ(0, ScriptRemaining());
    row = RowUtf8(12);
    EXPECT_NE(row.find("Данные ненапечатаны или некорректно напечатаны"), std::string::npos) << row;
    if (!c.output.empty()) {
      EXPECT_EQ(firstJob + retriedJob, ReadBytes(c.output.string()));
    }
  }
}

TEST_F(ReportCommandTest, APrinterThatCannotBeOpenedAsksAndNeverPretends) {
  WriteBytes("Work.txt", "one\r\ntwo\r\n");
  ::setenv("VELTAROK_PRINTER", (dir_.root / "no" / "printer").c_str(), 1);

  ScriptKeys({kKeyEnter, ' '});
  EXPECT_THROW(PrintReport(), KeyScriptExhausted);  // at the question
  EXPECT_NE(RowUtf8(12).find("Принтер не готов! Повторить попытку?"), std::string::npos) << RowUtf8(12);

  // While printing: "Да" sends the refused line again and asks again when
  // it is refused again; "Нет" abandons.
  ScriptReset();
  ScriptExtended(kScanRight);
  ScriptKeys({kKeyEnter, kKeyEnter});
  EXPECT_TRUE(PrintTextFile("Work.txt"));
  EXPECT_EQ(0, ScriptRemaining());  // two questions were answered
  EXPECT_NE(SetCondensedPrint(false), 0);
  EXPECT_FALSE(fs::exists(dir_.root / "no"));

  // Once the printer works again, the same command prints.
  fs::create_directory(dir_.root / "no");
  EXPECT_FALSE(PrintTextFile("Work.txt"));
  PrinterClose();
  EXPECT_EQ("one\r\ntwo\r\n", ReadBytes((dir_.root / "no" / "printer").string()));
}

TEST_F(ReportCommandTest, PrintReportOfAMissingFileOrNoName) {
  WriteBytes("Work.txt", "one\r\n");
  for (const char* name : {"none", "*"}) {
    SCOPED_TRACE(name);
    ScriptReset();
    EraseName();
    ScriptText(name);
    ScriptKeys({kKeyEnter, ' '});
    PrintReport();
    EXPECT_EQ(0, ScriptRemaining());
    EXPECT_NE(RowUtf8(12).find("ОШИБКА!!! такого файла не существует"), std::string::npos) << RowUtf8(12);
    EXPECT_NE(RowUtf8(2).find("ПЕЧАТЬ ОТЧЕТА НА ПРИНТЕРЕ"), std::string::npos);
  }

  ScriptReset();
  EraseName();
  ScriptKey(kKeyEnter);
  PrintReport();
  EXPECT_EQ(0, ScriptRemaining());
  EXPECT_FALSE(fs::exists(dir_.root / "printer.out"));
}

TEST_F(ReportCommandTest, PrintTextFileOfAnEmptyFilePrintsOneEmptyLine) {
  WriteBytes("empty.txt", "");
  EXPECT_FALSE(PrintTextFile("empty.txt"));
  EXPECT_EQ(0, SetCondensedPrint(false));
  PrinterClose();
  EXPECT_EQ("\r\n\x1B\x12", ReadBytes((dir_.root / "printer.out").string()));
}

// Each command's prompt, caught while its name field waits for a key.
TEST_F(ReportCommandTest, NamePromptsOfferTheReportNameInTheirPanel) {
  struct Case {
    void (*command)();
    const char* title;
    const char* prompt;
    int fieldColumn;
  };
  const Case cases[] = {
      {[] { SaveReportAs(); }, "СОХРАНЕНИЕ ОТЧЕТА В ФАЙЛ", "Сохранить данные в файл? ", 47},
      {ViewReport, "ПРОСМОТР ОТЧЕТА НА ЭКРАНЕ", "Просмотр из файла? ", 44},
      {PrintReport, "ПЕЧАТЬ ОТЧЕТА НА ПРИНТЕРЕ", "Печатать из файла? ", 44},
  };
  gProject.reportBaseName = "Rep";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ScriptReset();
    EXPECT_THROW(c.command(), KeyScriptExhausted);
    EXPECT_NE(RowUtf8(2).find(c.title), std::string::npos) << RowUtf8(2);
    // The question, the name field in its blanks, then the extension.
    EXPECT_NE(RowUtf8(12).find(std::string(c.prompt) + "Rep      .TXT"), std::string::npos) << RowUtf8(12);
    EXPECT_NE(RowUtf8(25).find("Введите имя файла из 8 латинских букв, пустая строка - отмена"), std::string::npos);
    EXPECT_EQ("Rep", TextAt(c.fieldColumn, 12, 3));
    EXPECT_EQ(2, BgAt(c.fieldColumn, 12));
    EXPECT_EQ(2, BgAt(c.fieldColumn + 8, 12));
    EXPECT_NE(2, BgAt(c.fieldColumn - 1, 12));
    EXPECT_NE(2, BgAt(c.fieldColumn + 9, 12));
  }
}
