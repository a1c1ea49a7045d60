/*
 * Runs --list as an ordinary user in a folder that may be entered but not read, and expects status
 * 1, an empty standard output and the reason on standard error.
 */
#include "ksunduk/copies/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ordinary_user.h"

namespace fs = std::filesystem;

// A folder that cannot be read is no empty list of copies.
TEST(KSundukCommand, AListOfAFolderThatCannotBeReadFails) {
  EXPECT_TRUE(RunAsOrdinaryUser([] {
    fs::create_directory("copy.KSD");
    fs::permissions(".", fs::perms::owner_write | fs::perms::owner_exec);
    const ProgramIdentity program{"k_sunduk", "K_Sunduk", ""};
    char name[] = "k_sunduk", list[] = "--list";
    char* argv[] = {name, list, nullptr};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = RunKSundukCommand(2, argv, program);
    const std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    // Reading is allowed again before the checks, so a failed one does not leave the folder
    // locked.
    fs::permissions(".", fs::perms::owner_all);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("доступ запрещен (код 13)"), std::string::npos) << err;
  }));
}
