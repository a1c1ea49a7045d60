// Random and mutated data files through reading, every block and saving:
// nothing may crash, overflow or print "inf"/"nan" (the sanitizer build
// turns any undefined behaviour into a failure).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "veltarok/data/datafile.h"
#include "veltarok/data/project.h"
#include "veltarok/report/full_report.h"

namespace {
std::vector<std::string> ExampleLines() {
  std::ifstream in(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string Mutation(std::mt19937& rng) {
  static const char* const values[] = {"0",
                                       "-1",
                                       "1",
                                       "30",
                                       "31",
                                       "-5",
                                       "32767",
                                       "-32768",
                                       "65535",
                                       "2147483647",
                                       "-2147483648",
                                       "99999999999",
                                       "1E308",
                                       "-1E308",
                                       "1e-320",
                                       "1.7976931348623157E308",
                                       "9999.99999",
                                       "$FFFF",
                                       "",
                                       " ",
                                       "12 ",
                                       "1,5",
                                       "1e999",
                                       "-1e999",
                                       "-0"};
  std::uniform_int_distribution<int> kind(0, 3);
  switch (kind(rng)) {
    case 0: return values[std::uniform_int_distribution<std::size_t>(0, std::size(values) - 1)(rng)];
    case 1: return std::to_string(std::uniform_int_distribution<long long>(-3000000000LL, 3000000000LL)(rng));
    case 2: {
      std::uniform_real_distribution<double> exponent(-30, 300);
      return std::to_string(std::pow(10.0, exponent(rng)) * (rng() % 2 ? 1 : -1));
    }
    default: {
      std::string junk(std::uniform_int_distribution<std::size_t>(0, 300)(rng), ' ');
      for (char& c : junk) c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng));
      return junk;
    }
  }
}

class DataFileFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    ScriptReset();
    SetProductIdentity(gProject);
  }
  ScratchDir scratch_;
};

bool FileHoldsNonNumber(const std::string& name) {
  std::string text = ScratchDir::Get(name);
  for (const char* bad : {"inf", "nan", "Inf", "NaN"})
    if (text.find(bad) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST_F(DataFileFuzz, MutatedFilesLoadCalculateAndSaveSafely) {
  const std::vector<std::string> example = ExampleLines();
  ASSERT_EQ(example.size(), 708u);
  std::mt19937 rng(20261223);
  for (int round = 0; round < 150; ++round) {
    std::vector<std::string> lines = example;
    int changes = std::uniform_int_distribution<int>(1, 60)(rng);
    for (int k = 0; k < changes; ++k)
      lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(rng)] = Mutation(rng);
    if (round % 10 == 0) lines.resize(std::uniform_int_distribution<std::size_t>(0, lines.size())(rng));
    {
      std::ofstream out("FUZZ.DAT", std::ios::binary);
      for (const std::string& l : lines) out << l << (round % 3 ? "\r\n" : "\n");
    }
    ResetProjectData(gProject);
    ReadDataFile("FUZZ.DAT", gProject);
    ASSERT_TRUE(RunAllBlocks(gProject, gProject.errorLog).fault.ok()) << round;
    for (const char* f : {"block1.txt", "block21.txt", "block211.txt", "block22.txt", "block31.txt", "block32.txt",
                          "block4.txt", "block5.txt", "block6.txt", "block7.txt"})
      EXPECT_FALSE(FileHoldsNonNumber(f)) << round << " " << f;
    ASSERT_TRUE(WriteDataFile("OUT.DAT", gProject).ok());
    EXPECT_FALSE(FileHoldsNonNumber("OUT.DAT")) << round;
  }
}

TEST_F(DataFileFuzz, RandomBytesNeverBreakReading) {
  std::mt19937 rng(708);
  for (int round = 0; round < 100; ++round) {
    {
      std::ofstream out("RAND.DAT", std::ios::binary);
      int n = std::uniform_int_distribution<int>(0, 40000)(rng);
      for (int i = 0; i < n; ++i) out.put(static_cast<char>(rng() % 256));
    }
    ResetProjectData(gProject);
    ReadDataFile("RAND.DAT", gProject);
    EXPECT_LE(gProject.mainEquipmentCount, gProject.equipmentCount);
    EXPECT_LE(gProject.equipmentCount, kEquipmentCapacity);
    ASSERT_TRUE(RunAllBlocks(gProject, gProject.errorLog).fault.ok());
  }
}
