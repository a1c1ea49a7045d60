#include "veltarok/shell/report_commands.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "platform/system/printer.h"
#include "platform/terminal/keys.h"
#include "tests/support/fake_spooler.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "veltarok/data/project.h"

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
    PrinterSetPages({});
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

// The lines of the panel below the title, without its frame and the
// blanks around them.
std::vector<std::string> AlertLines() {
  std::vector<std::string> lines;
  const std::string bar = "║";
  for (int row = 5; row <= 24; ++row) {
    std::string text = RowUtf8(row);
    std::size_t first = text.find(bar), last = text.rfind(bar);
    if (first == std::string::npos || last == first) continue;
    text = text.substr(first + bar.size(), last - first - bar.size());
    text = text.substr(text.find_first_not_of(' '));
    lines.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  }
  return lines;
}

std::string AlertText() {
  std::string text;
  for (const std::string& line : AlertLines()) text += (text.empty() ? "" : " ") + line;
  return text;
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
  EXPECT_NE(RowUtf8(12).find("Данные благополучно напечатаны из файла 'Work.txt'"), std::string::npos) << RowUtf8(12);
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
    EXPECT_NE(AlertText().find(c.alert), std::string::npos) << AlertText();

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
    ScriptKey(kKeyEnter);                             // "Нет"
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
  EXPECT_THROW(PrintReport(), KeyScriptExhausted);  // at the alert
  EXPECT_EQ((std::vector<std::string>{"ОШИБКА!!! Принтер не готов: нет такого файла или каталога (код 2)",
                                      "Принтер: " + (dir_.root / "no" / "printer").string(),
                                      "Его задает переменная VELTAROK_PRINTER"}),
            AlertLines());
  ScriptReset();
  ScriptKeys({kKeyEnter, ' '});
  ScriptPause();
  ScriptKey(' ');
  EXPECT_THROW(PrintReport(), KeyScriptExhausted);  // at the question
  EXPECT_NE(RowUtf8(12).find("Принтер не готов! Повторить попытку?"), std::string::npos) << RowUtf8(12);

  // While printing: "Да" sends the refused line again and asks again when
  // it is refused again, each time after the alert; "Нет" abandons.
  ScriptReset();
  ScriptKey(' ');
  ScriptPause();
  ScriptExtended(kScanRight);
  ScriptKeys({kKeyEnter, ' '});
  ScriptPause();
  ScriptKey(kKeyEnter);
  EXPECT_TRUE(PrintTextFile("Work.txt"));
  EXPECT_EQ(0, ScriptRemaining());  // two alerts and two questions were answered
  EXPECT_NE(SetCondensedPrint(false), 0);
  EXPECT_FALSE(fs::exists(dir_.root / "no"));

  // Once the printer works again, the same command prints.
  fs::create_directory(dir_.root / "no");
  EXPECT_FALSE(PrintTextFile("Work.txt"));
  PrinterClose();
  EXPECT_EQ("one\r\ntwo\r\n", ReadBytes((dir_.root / "no" / "printer").string()));
}

// A line the printer refuses is sent again when the user asks, and only
// it: the print goes on with the next line, nothing left out or doubled.
TEST_F(ReportCommandTest, ARefusedLineIsWhatIsSentAgain) {
  WriteBytes("Work.txt", "one\r\ntwo\r\nthree\r\n");
  // The printer's file may hold "one" and its line end only, so the next
  // line is refused (EFBIG), until the printer is fixed during the alert.
  struct FileSizeLimit {
    rlimit was{};
    void (*xfsz)(int) = std::signal(SIGXFSZ, SIG_IGN);
    FileSizeLimit() { ::getrlimit(RLIMIT_FSIZE, &was); }
    void Set(rlim_t bytes) const {
      rlimit limit = was;
      limit.rlim_cur = bytes;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    void Lift() const { ::setrlimit(RLIMIT_FSIZE, &was); }
    ~FileSizeLimit() {
      Lift();
      std::signal(SIGXFSZ, xfsz);
    }
  } limit;
  limit.Set(5);
  ScriptDo([&limit] { limit.Lift(); });
  ScriptKey(' ');  // the alert
  ScriptPause();
  ScriptExtended(kScanRight);
  ScriptKey(kKeyEnter);  // "Да"
  EXPECT_FALSE(PrintTextFile("Work.txt"));
  EXPECT_EQ(0, ScriptRemaining()) << "the line was refused once";
  PrinterClose();
  EXPECT_EQ("one\r\ntwo\r\nthree\r\n", ReadBytes((dir_.root / "printer.out").string()));
}

// The alert of a failed print: the command's whole first error line,
// wrapped over up to three lines (cut with "..." beyond them), then the
// printer tried and the setting that chose it.
TEST_F(ReportCommandTest, AFailedPrintNamesThePrinterAndTheWholeReason) {
  WriteBytes("Work.txt", "one\r\n");
  FakeSpooler spooler(dir_.root);
  std::string longLine;
  for (int i = 1; i <= 40; ++i) longLine += "word" + std::to_string(i) + " ";
  WriteBytes("long.sh", "cat >/dev/null\necho '" + longLine + "' >&2\nexit 3\n");
  struct Case {
    std::string setting;
    std::vector<std::string> alert;
  };
  const Case cases[] = {
      {"lp:broken",
       {"ОШИБКА!!! Печать не удалась: lp: Error - The printer or class does not", "exist. (код 1)",
        "Принтер: очередь CUPS broken", "Его задает переменная VELTAROK_PRINTER"}},
      {"|sh long.sh",
       {"ОШИБКА!!! Печать не удалась: word1 word2 word3 word4 word5 word6 word7",
        "word8 word9 word10 word11 word12 word13 word14 word15 word16 word17 word18",
        "word19 word20 word21 word22 word23 word24 word25 word26 word27 ... (код 3)", "Принтер: команда sh long.sh",
        "Его задает переменная VELTAROK_PRINTER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    PrinterClose();
    ::setenv("VELTAROK_PRINTER", c.setting.c_str(), 1);
    ScriptReset();
    ScriptKeys({kKeyEnter, ' '});
    EXPECT_THROW(PrintReport(), KeyScriptExhausted);  // at the alert
    EXPECT_EQ(c.alert, AlertLines());
  }
}

// Without VELTAROK_PRINTER: /dev/lp0, or the spooler's default destination
// where there is none but lp is installed; the alert says which.
TEST_F(ReportCommandTest, TheDefaultPrinterIsNamedWhenItFails) {
  if (fs::exists("/dev/lp0")) GTEST_SKIP() << "this machine has /dev/lp0";
  WriteBytes("Work.txt", "one\r\n");
  ::unsetenv("VELTAROK_PRINTER");
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir_.root / "empty").c_str(), 1);
  ScriptKeys({kKeyEnter, ' '});
  EXPECT_THROW(PrintReport(), KeyScriptExhausted);  // at the alert
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_EQ((std::vector<std::string>{"ОШИБКА!!! Принтер не готов: нет такого файла или каталога (код 2)",
                                      "Принтер: /dev/lp0", "По умолчанию: переменная VELTAROK_PRINTER не задана"}),
            AlertLines());

  FakeSpooler spooler(dir_.root);
  ScriptReset();
  ScriptKeys({kKeyEnter, ' '});
  EXPECT_THROW(PrintReport(), KeyScriptExhausted);  // at the closing panel
  EXPECT_NE(RowUtf8(12).find("Данные благополучно напечатаны из файла 'Work.txt'"), std::string::npos) << RowUtf8(12);
  EXPECT_EQ("-o", spooler.LpArguments().at(0));  // no queue named
  EXPECT_EQ("one", spooler.LpInput());
}

// The spooler is told the pages of the report printed: its widest line
// (a tab reaching the next eighth column) and the most lines a page
// holds, a form feed starting the next page.
TEST_F(ReportCommandTest, ThePrintOfAReportFitsItsPages) {
  std::string report = "title\r\n" + std::string(100, 'x') + "\r\nend of page 1\r\n" + std::string(13, '\t') + "x\r\n";
  for (int i = 0; i < 70; ++i) report += (i == 0 ? "\f" : "") + std::string("line of page 2\r\n");
  report += "\f";
  WriteBytes("Work.txt", report);
  FakeSpooler spooler(dir_.root);
  ::setenv("VELTAROK_PRINTER", "lp:Office", 1);
  ScriptKeys({kKeyEnter, ' '});
  EXPECT_THROW(PrintReport(), KeyScriptExhausted);  // at the closing panel
  const std::vector<std::string> printed = spooler.LpArguments();
  EXPECT_TRUE(spooler.LpInput().ends_with("line of page 2\n\f"));

  PrinterClose();
  PrinterSetPages({13 * 8 + 1, 70});  // the tabs reach column 104
  ASSERT_EQ(0, PrinterWriteLine("x"));
  ASSERT_EQ(0, PrinterEndJob().code);
  EXPECT_EQ(spooler.LpArguments(), printed);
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
