#include "veltarok/shell/screens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "platform/terminal/screen.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "veltarok/blocks/block_list.h"
#include "veltarok/shell/main_menu.h"

namespace fs = std::filesystem;

namespace {
class HelpTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ScriptReset(); }
  ScratchDir dir_;
};

// The help text as the tree holds it, which is what is installed.
std::string HelpTextBytes() { return ScratchDir::Get(fs::path(TEST_SOURCE_DIR) / "share/veltarok.txt"); }
}  // namespace

TEST_F(HelpTextTest, HelpTextFromTheCurrentDirectoryElseTheProgramsOwn) {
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
  for (const ActionItem<ProjectData>& item : MainMenuItems()) {
    std::string_view text = item.text;
    if (text.ends_with(" ...")) text.remove_suffix(4);
    EXPECT_NE(help.find(text), std::string::npos) << Cp866ToUtf8(text);
  }
  for (const BlockEntry& block : ReportBlocks())
    EXPECT_NE(help.find(block.fileName), std::string::npos) << block.fileName;
}
