#include "veltarok/report/errors.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "veltarok/blocks/block_list.h"
#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/screen.h"
#include "veltarok/shell/main_menu.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/keyscript.h"
#include "ui/alert.h"

namespace fs = std::filesystem;

namespace {
class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gProject = ProjectData{};
    ScriptReset();
  }
  ScratchDir dir_;
};

std::string ReadBytes(const std::string& path) { return ScratchDir::Get(path); }

// The help text as the tree holds it, which is what is installed.
std::string HelpTextBytes() { return ScratchDir::Get(fs::path(TEST_SOURCE_DIR) / "share/veltarok.txt"); }
}  // namespace

TEST_F(ErrorReportTest, AppendsFramedNumberedMessages) {
  std::ofstream("block1.txt", std::ios::binary) << "\r\n";
  AddError(Utf8ToCp866("ОШИБКА!!! Данные в блоке 1 не определены. "));
  AddError("second");
  ASSERT_TRUE(AppendErrorReport("block1.txt").ok());
  std::string rule(76, '=');
  std::string heading = std::string(30, ' ') + Utf8ToCp866("ОТЧЕТ ОБ ОШИБКАХ") + std::string(30, ' ');
  std::string expected = "\r\n" "\r\n\r\n\r\n\r\n" + rule + "\r\n" + heading + "\r\n" + rule + "\r\n\r\n" +
                         Utf8ToCp866("1: ОШИБКА!!! Данные в блоке 1 не определены. ") + "\r\n" +
                         "2: second\r\n";
  EXPECT_EQ(expected, ReadBytes("block1.txt"));
}

TEST_F(ErrorReportTest, AnEmptyLogLeavesTheFileUntouched) {
  std::ofstream("block1.txt", std::ios::binary) << "x\r\n";
  AddError("old message");
  gProject.errorCount = 0;  // cleared; the old text is still held
  EXPECT_TRUE(AppendErrorReport("block1.txt").ok());
  EXPECT_TRUE(AppendErrorReport("absent.txt").ok());
  EXPECT_EQ("x\r\n", ReadBytes("block1.txt"));
  EXPECT_FALSE(fs::exists("absent.txt"));
  EXPECT_EQ(0, ScriptRemaining());
}

TEST_F(ErrorReportTest, AFileThatCannotBeWrittenIsTheFault) {
  fs::create_directory("block1.txt");
  AddError("message");
  FileFault fault = AppendErrorReport("block1.txt");
  EXPECT_EQ(fault.fileName, "block1.txt");
  EXPECT_EQ(fault.code, EISDIR);
}

TEST_F(ErrorReportTest, EraseEmptiesWhateverIsThere) {
  EXPECT_TRUE(EraseFile("block5.txt").ok());  // nothing there: fine
  EXPECT_FALSE(fs::exists("block5.txt"));
  std::ofstream("BLOCK5.TXT") << "old";
  EXPECT_TRUE(EraseFile("block5.txt").ok());
  // Emptied in place, so the block's file keeps what the user set on it.
  EXPECT_EQ("", ReadBytes("BLOCK5.TXT"));
  // A pipe would make the block's write wait: it goes.
  ASSERT_EQ(0, ::mkfifo("block4.txt", 0600));
  EXPECT_TRUE(EraseFile("block4.txt").ok());
  EXPECT_FALSE(fs::exists(fs::symlink_status("block4.txt")));

  fs::create_directory("block6.txt");
  fs::create_directory("block6.txt/inside");
  FileFault fault = EraseFile("block6.txt");
  EXPECT_EQ(fault.fileName, "block6.txt");
  EXPECT_EQ(fault.code, EISDIR);
}

TEST_F(ErrorReportTest, HelpTextFromTheCurrentDirectoryElseTheProgramsOwn) {
  ::unsetenv("VELTAROK_VIEWER");
  // Beside the test program, as beside the installed one.
  ScriptKey(kKeyEsc);
  ShowHelpText();
  EXPECT_NE(RowUtf8(2).find("VELTAROK 2.12"), std::string::npos) << RowUtf8(2);
  EXPECT_NE(RowUtf8(25).find("share/veltarok/veltarok.txt"), std::string::npos) << RowUtf8(25);
  EXPECT_EQ(RowUtf8(25).find("/../"), std::string::npos) << "a clean path: " << RowUtf8(25);

  std::ofstream("VELTAROK.TXT", std::ios::binary) << "local help\r\n";
  ScriptReset();
  ScriptKey(kKeyEsc);
  ShowHelpText();
  EXPECT_NE(RowUtf8(1).find("local help"), std::string::npos) << RowUtf8(1);
}

// The help is shown by the viewer as the program's other texts are: CP866
// lines ended by CR LF, none wider than the screen. A file saved by a
// UTF-8 editor would show its Cyrillic as pseudo-graphics.
TEST(HelpText, IsCp866WithCrLfLinesThatFitTheScreen) {
  std::string text = HelpTextBytes();
  ASSERT_FALSE(text.empty());
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    SCOPED_TRACE("line " + std::to_string(number) + ": " + Cp866ToUtf8(line));
    ASSERT_TRUE(!line.empty() && line.back() == '\r') << "ends in CR LF";
    line.pop_back();
    EXPECT_LE(line.size(), static_cast<std::size_t>(kScreenColumns));
    auto byte = [](char c) { return static_cast<unsigned char>(c); };
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [&](char c) { return byte(c) < 0x20; }))
        << "no control character";
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [&](char c) { return byte(c) >= 0xB0 && byte(c) <= 0xDF; }))
        << "no pseudo-graphics: UTF-8 lead bytes fall here";
  }
  EXPECT_EQ(text.back(), '\n');
}

// What the help names must be what the screens show.
TEST(HelpText, NamesEveryMainMenuItemAndBlockFile) {
  std::string help = HelpTextBytes();
  for (const ActionItem& item : MainMenuItems()) {
    std::string_view text = item.text;
    if (text.ends_with(" ...")) text.remove_suffix(4);
    EXPECT_NE(help.find(text), std::string::npos) << Cp866ToUtf8(text);
  }
  for (const BlockEntry& block : ReportBlocks())
    EXPECT_NE(help.find(block.fileName), std::string::npos) << block.fileName;
}

TEST(FileErrorAlert, TheCommonReasonsAreRussianAndKeepTheirNumber) {
  struct Case {
    int code;
    const char* reason;
  };
  const Case cases[] = {
      {ENOENT, "нет такого файла или каталога"}, {EACCES, "доступ запрещен"},
      {EPERM, "доступ запрещен"},                {EROFS, "диск защищен от записи"},
      {ENOSPC, "нет места на диске"},            {EDQUOT, "превышена дисковая квота"},
      {EISDIR, "это каталог"},                   {ENOTDIR, "часть пути не является каталогом"},
      {ENAMETOOLONG, "слишком длинное имя"},     {EIO, "ошибка ввода-вывода"},
      {EBUSY, "файл занят"},                     {ETXTBSY, "файл занят"},
      {EMLINK, "слишком много ссылок"},          {ELOOP, "слишком много ссылок"},
      {EMFILE, "слишком много открытых файлов"}, {ENFILE, "слишком много открытых файлов"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Cp866ToUtf8(FileErrorText("a/b.dat", c.code)),
              std::string("ОШИБКА!!! Файл 'a/b.dat': ") + c.reason + " (код " + std::to_string(c.code) + ")");
  }
  // Rarer codes keep the system's words.
  EXPECT_EQ(Cp866ToUtf8(FileErrorText("a/b.dat", EINVAL)),
            std::string("ОШИБКА!!! Файл 'a/b.dat': ") + std::strerror(EINVAL) + " (код " + std::to_string(EINVAL) + ")");
}

TEST(FileErrorAlert, NamesFileReasonAndNumberWithinThePanel) {
  std::string text = Cp866ToUtf8(FileErrorText("temp.dat", 13));
  EXPECT_EQ(0u, text.find("ОШИБКА!!! Файл 'temp.dat': "));
  EXPECT_NE(text.find("(код 13)"), std::string::npos) << text;

  std::string longName = std::string(200, 'd') + "/report.txt";
  std::string cut = FileErrorText(longName, 2);
  EXPECT_LE(cut.size(), 74u);
  EXPECT_NE(cut.find("ddd/report.txt'"), std::string::npos) << Cp866ToUtf8(cut);
  EXPECT_NE(cut.find("2)"), std::string::npos);
}
