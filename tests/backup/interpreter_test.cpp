/*
 * Tests RunCommand, which carries out copy, md, del, cd and echo lines, and CommandArgument, which
 * makes one word of a text. The tests work on real files in a sandbox, with names in mixed case to
 * show that case is ignored. They check the returned code, where 0 means success, the files left
 * behind and the messages on the screen. Questions are answered from the key script.
 */
#include "backup/interpreter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/cp866.h"
#include "tests/backup/sandbox.h"
#include "tests/support/keyscript.h"

namespace fs = std::filesystem;

namespace {
// A small project: names in mixed case, one with no extension, a
// subdirectory with a file of its own.
void MakeProject() {
  Sandbox::Put("Main.PAS", "program main;");
  Sandbox::Put("util.pas", "unit util;");
  Sandbox::Put("README", "read me");
  Sandbox::Put("Data.dat", "1 2 3");
  Sandbox::Put("Lib/inner.pas", "unit inner;");
}

// A message is found only when it stands on a single row, since a line break follows each row.
std::string Screen() {
  std::string all;
  for (int row = 1; row <= 25; ++row) all += RowUtf8(row) + "\n";
  return all;
}
}  // namespace

TEST(Interpreter, CopyTakesMaskedPlainFilesIgnoringCase) {
  struct Case {
    const char* mask;
    std::set<std::string> copied;
  };
  // "*.*" also takes README, which has no dot, but not the file inside Lib.
  const Case cases[] = {
      {"*.*", {"Main.PAS", "util.pas", "README", "Data.dat"}},
      {"*.pas", {"Main.PAS", "util.pas"}},
      {"MAIN.pas", {"Main.PAS"}},
      {"?ata.*", {"Data.dat"}},
      {"lib", {"inner.pas"}},          // a directory gives the files in it
      {"LIB\\*.PAS", {"inner.pas"}},   // backslashes, folder in any case
  };
  for (const Case& c : cases) {
    // A new sandbox for each case keeps the files copied by one case out of the next one's result.
    Sandbox box;
    MakeProject();
    fs::create_directory("OUT.KSD");
    ScriptReset();
    // The directory was made as OUT.KSD, so the target is matched without regard to case as well.
    EXPECT_EQ(RunCommand(std::string("copy ") + c.mask + " out.ksd"), 0) << c.mask;
    EXPECT_EQ(Sandbox::Names("OUT.KSD"), c.copied) << c.mask;
    // The summary must agree with the expected set: 4 for "*.*", 2 for "*.pas".
    EXPECT_NE(Screen().find(std::to_string(c.copied.size()) + " file(s) copied"), std::string::npos) << c.mask;
  }
}

TEST(Interpreter, CopyLogsNamesAndKeepsContents) {
  Sandbox box;
  MakeProject();
  fs::create_directory("B");
  ScriptReset();
  ASSERT_EQ(RunCommand("copy *.pas b"), 0);
  // One row for each file, then the count behind eight blanks. The names are plain ASCII, so byte
  // positions in the UTF-8 row equal columns.
  EXPECT_EQ(RowUtf8(1).substr(0, 8), "Main.PAS");
  EXPECT_EQ(RowUtf8(2).substr(0, 8), "util.pas");
  EXPECT_EQ(RowUtf8(3).substr(0, 24), "        2 file(s) copied");
  EXPECT_EQ(Sandbox::Get("B/util.pas"), "unit util;");
  // Overwriting, with or without /y, and into a file of another case.
  Sandbox::Put("util.pas", "unit util2;");
  // With the old copy renamed to upper case, the next copy has to write into UTIL.PAS; on a
  // case-sensitive file system it could otherwise leave a second util.pas beside it.
  fs::rename("B/util.pas", "B/UTIL.PAS");
  ASSERT_EQ(RunCommand("copy util.pas B /y"), 0);
  EXPECT_EQ(Sandbox::Names("B"), (std::set<std::string>{"Main.PAS", "UTIL.PAS"}));
  EXPECT_EQ(Sandbox::Get("B/UTIL.PAS"), "unit util2;");
}

TEST(Interpreter, CopyErrorsAreReportedAndCounted) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Each line must fail with its own message and leave B empty. In the last case *.pas matches two
  // files, which cannot both go into the single name "nowhere"; the switch /q is reported in upper
  // case.
  const Case cases[] = {
      {"copy *.xyz B", "File not found - *.xyz"},
      {"copy *.* .", "File cannot be copied onto itself"},
      {"copy", "Required parameter missing"},
      {"copy a b c", "Too many parameters - c"},
      {"copy *.pas B /q", "Invalid switch - /Q"},
      {"copy *.pas nowhere", "Cannot copy several files into one file - nowhere"},
  };
  for (const Case& c : cases) {
    Sandbox box;
    MakeProject();
    fs::create_directory("B");
    ScriptReset();
    EXPECT_NE(RunCommand(c.line), 0) << c.line;
    EXPECT_NE(Screen().find(c.message), std::string::npos) << c.line << "\n" << Screen();
    EXPECT_TRUE(Sandbox::Names("B").empty()) << c.line;
  }
}

TEST(Interpreter, EntriesThatAreNoPlainFilesAreSkipped) {
  // A named pipe matches "*.*" too; opening it to read would wait for a
  // writer that never comes.
  Sandbox box;
  MakeProject();
  // An assertion, because without the pipe in place the rest of the test would prove nothing.
  ASSERT_EQ(::mkfifo("pipe.dat", 0600), 0);
  // The link matches "*.*" by its name, but its target does not exist.
  fs::create_symlink("gone", "dangling.pas");
  fs::create_directory("B");
  ScriptReset();
  // The result is nonzero although the four plain files are copied and counted. The Lib directory
  // is not the cause: with the same project and no pipe or link, "*.*" returns 0 in the first
  // test.
  EXPECT_NE(RunCommand("copy *.* B"), 0);
  EXPECT_EQ(Sandbox::Names("B"), (std::set<std::string>{"Main.PAS", "util.pas", "README", "Data.dat"}));
  EXPECT_NE(Screen().find("4 file(s) copied"), std::string::npos) << Screen();
}

TEST(Interpreter, MdFailsOnlyWhenNoDirectoryIsLeft) {
  Sandbox box;
  ScriptReset();
  EXPECT_EQ(RunCommand("md 05_01_02.KSD"), 0);
  EXPECT_TRUE(fs::is_directory("05_01_02.KSD"));
  EXPECT_EQ(RunCommand("md 05_01_02.ksd"), 0) << "an existing directory, in any case";
  // Still one entry, so the second md did not make another directory that differs only in case.
  EXPECT_EQ(Sandbox::Names(box.root).size(), 1u);
  Sandbox::Put("PLAIN.KSD", "a file in the way");
  // The failures are a plain file in the way, no name at all, a missing parent and a mask. The
  // mask must fail even though it matches an existing directory, and the listing below shows that
  // none of them made anything.
  EXPECT_NE(RunCommand("md plain.ksd"), 0);
  EXPECT_NE(RunCommand("md"), 0);
  EXPECT_NE(RunCommand("md no\\such\\parent"), 0);
  EXPECT_NE(RunCommand("md *.KSD"), 0);
  EXPECT_EQ(Sandbox::Names(box.root), (std::set<std::string>{"05_01_02.KSD", "PLAIN.KSD"}));
  EXPECT_NE(Screen().find("Unable to create directory"), std::string::npos);
}

TEST(Interpreter, DelOfADirectoryAsksFirst) {
  // 27 is the Escape key, which counts as No.
  for (int key : {int('n'), int('N'), 27, int('y'), int('Y')}) {
    Sandbox box;
    Sandbox::Put("OLD.KSD/a.pas", "a");
    Sandbox::Put("OLD.KSD/ksd_info", "i");
    Sandbox::Put("OLD.KSD/Sub/keep", "k");
    ScriptReset();
    ScriptKeys({'x', key});  // other keys are not an answer
    // Answering No is not an error, so the result is 0 for either answer.
    EXPECT_EQ(RunCommand("del old.ksd"), 0);
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_NE(Screen().find("All files in directory will be deleted!"), std::string::npos);
    EXPECT_NE(Screen().find("Are you sure (Y/N)?"), std::string::npos);
    bool yes = key == 'y' || key == 'Y';
    // A Yes removes the two files but leaves the directory itself and Sub with its contents.
    std::set<std::string> left = yes ? std::set<std::string>{"Sub"} : std::set<std::string>{"Sub", "a.pas", "ksd_info"};
    EXPECT_EQ(Sandbox::Names("OLD.KSD"), left);
    EXPECT_TRUE(fs::exists("OLD.KSD/Sub/keep")) << "only the directory's own files go";
  }
}

TEST(Interpreter, DelOfFilesAndMasks) {
  Sandbox box;
  MakeProject();
  ScriptReset();
  // No keys are scripted, so a question here would end the test with an exception: deleting by
  // file name or mask does not ask.
  EXPECT_EQ(RunCommand("del lib\\INNER.pas"), 0);
  EXPECT_FALSE(fs::exists("Lib/inner.pas"));
  EXPECT_EQ(RunCommand("del *.PAS"), 0);
  EXPECT_EQ(Sandbox::Names(box.root), (std::set<std::string>{"Data.dat", "Lib", "README"}));
  // The line before removed both matches, so the same mask now finds nothing and fails.
  EXPECT_NE(RunCommand("del *.pas"), 0);
  EXPECT_NE(Screen().find("File not found"), std::string::npos);
}

TEST(Interpreter, CdEchoAndUnknownCommands) {
  Sandbox box;
  MakeProject();
  ScriptReset();
  // cd changes the directory of the test process itself, which is why the relative names below are
  // found from the new place.
  EXPECT_EQ(RunCommand("cd LIB"), 0);
  EXPECT_TRUE(fs::exists("inner.pas"));
  EXPECT_EQ(RunCommand("cd.."), 0);
  EXPECT_TRUE(fs::exists("Main.PAS"));
  EXPECT_NE(RunCommand("cd nowhere"), 0);
  // Sets the echo state and prints nothing; the search for "off" further down checks that.
  EXPECT_EQ(RunCommand("echo off"), 0);
  // The text goes in as CP866 and is compared as UTF-8 when the screen is read back.
  EXPECT_EQ(RunCommand("echo Привет"_cp), 0);
  EXPECT_NE(RunCommand("format c:"), 0);
  std::string screen = Screen();
  EXPECT_NE(screen.find("Invalid directory"), std::string::npos);
  EXPECT_NE(screen.find("Привет"), std::string::npos);
  EXPECT_EQ(screen.find("off"), std::string::npos);
  EXPECT_NE(screen.find("Bad command or file name"), std::string::npos);
}

TEST(Interpreter, NoTextCanBecomeAnotherCommand) {
  Sandbox box;
  MakeProject();
  ScriptReset();
  // Shell syntax is nothing but characters of a name here.
  const char* hostile[] = {"*.pas; touch HACKED", "*.pas && touch HACKED", "$(touch HACKED)", "`touch HACKED`",
                           "*.pas | touch HACKED", "*.pas > HACKED"};
  fs::create_directory("B");
  // The results are not looked at because only the effects count. A shell would run the second
  // half of these texts and create HACKED; here each is one file name that matches nothing, so B
  // stays empty.
  for (const char* mask : hostile) RunCommand("copy " + CommandArgument(mask) + " B");
  RunCommand("md " + CommandArgument("x & touch HACKED"));
  EXPECT_FALSE(fs::exists("HACKED"));
  EXPECT_TRUE(Sandbox::Names("B").empty());
  EXPECT_TRUE(fs::is_directory("x & touch HACKED")) << "the whole text named one directory";
}

TEST(Interpreter, ArgumentsStayOneWord) {
  // Plain names and masks pass unchanged. A blank brings quotes because it would split the word,
  // and a leading slash because it would be read as a switch.
  EXPECT_EQ(CommandArgument("05_01_02.KSD"), "05_01_02.KSD");
  EXPECT_EQ(CommandArgument("*.*"), "*.*");
  EXPECT_EQ(CommandArgument("my copy"), "\"my copy\"");
  EXPECT_EQ(CommandArgument("/y"), "\"/y\"");
  Sandbox box;
  Sandbox::Put("a b.txt", "x");
  ScriptReset();
  // The quoted forms are also run, to show that RunCommand takes the quotes off again and the
  // directory is named without them.
  ASSERT_EQ(RunCommand("md " + CommandArgument("my copy")), 0);
  ASSERT_EQ(RunCommand("copy " + CommandArgument("a b.txt") + " " + CommandArgument("my copy")), 0);
  EXPECT_EQ(Sandbox::Names("my copy"), std::set<std::string>{"a b.txt"});
  // A mask that looks like a switch is still a name.
  EXPECT_NE(RunCommand("copy " + CommandArgument("/y") + " " + CommandArgument("my copy")), 0);
  EXPECT_NE(Screen().find("File not found - /y"), std::string::npos);
}
