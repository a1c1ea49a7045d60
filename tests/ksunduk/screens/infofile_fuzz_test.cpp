// Random and mutated info files through reading, the screens that show a
// description and writing: no crash, no sanitizer report, nothing drawn
// outside the screen.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ksunduk/copies/infofile.h"
#include "ksunduk/screens/form.h"
#include "ksunduk/screens/restore.h"
#include "platform/terminal/screen.h"
#include "tests/ksunduk/sandbox.h"
#include "tests/support/keyscript.h"

namespace {
// Gives 0 to maxLength bytes with values from 1 to 255, line ends among them. The distribution is
// over int because the standard does not allow it for char.
std::string Junk(std::mt19937& rng, int maxLength) {
  std::string text(static_cast<std::size_t>(std::uniform_int_distribution<int>(0, maxLength)(rng)), ' ');
  for (char& c : text) c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng));
  return text;
}

// Half the time a listed value, with 15 and 16 on either side of the mask limit and 99999999999
// too big for a 32-bit int, else up to 400 random bytes.
std::string Mutation(std::mt19937& rng) {
  static const char* const values[] = {"0", "15", "16", "-1", "99999999999", "$F", " 3", "3 ", "", "*.*", "\\"};
  if (rng() % 2) return values[std::uniform_int_distribution<std::size_t>(0, std::size(values) - 1)(rng)];
  return Junk(rng, 400);
}

// The form takes its description from gDescription and the other three calls from their argument,
// so d goes both ways.
void ShowEverywhere(const BackupDescription& d) {
  gDescription = d;
  DrawDescriptionForm(17);
  DrawMaskTable(d, 30, 9);
  DrawRestoreScreen(d);
  DrawRestoreInformation(d);
}
}  // namespace

TEST(InfoFileFuzz, MutatedAndRandomFilesReadShowAndWriteSafely) {
  Sandbox sandbox;
  ScriptReset();
  BackupDescription sample = SampleDescription();
  ASSERT_TRUE(WriteInfoFile("base", sample).ok());
  std::vector<std::string> lines;
  {
    std::string bytes = ScratchDir::Get("base");
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(bytes.substr(start, end - start));
  }
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kInfoFileLines));

  // A fixed seed, so the round named by a failure can be run again.
  std::mt19937 rng(47);
  for (int round = 0; round < 200; ++round) {
    std::string file;
    // Every fourth round, 50 of the 200, is pure junk without regard to lines.
    if (round % 4 == 3) {
      file = Junk(rng, 20000);
    } else {
      std::vector<std::string> mutated = lines;
      for (int k = std::uniform_int_distribution<int>(1, 20)(rng); k > 0; --k)
        mutated[std::uniform_int_distribution<std::size_t>(0, mutated.size() - 1)(rng)] = Mutation(rng);
      // Odd rounds may cut the file down to nothing. Even ones have bit 64 set, so they keep at
      // least 64 lines: 10 becomes 74, with empty lines added where there were fewer.
      mutated.resize(std::uniform_int_distribution<std::size_t>(0, mutated.size())(rng) | (round % 2 ? 0 : 64));
      for (const std::string& l : mutated) file += l + "\r\n";
    }
    ScratchDir::Put("ksd_info", file);
    BackupDescription read;
    SetDefaultDescription(read);
    ASSERT_TRUE(ReadInfoFile("ksd_info", read).ok()) << round;
    ShowEverywhere(read);
    // The drawing must leave the text window at its full-screen edges.
    EXPECT_EQ(gScreen.winLeft, 1);
    EXPECT_EQ(gScreen.winBottom, kScreenRows);
    ASSERT_TRUE(WriteInfoFile("ksd_copy", read).ok()) << round;
  }
}
