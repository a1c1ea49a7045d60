// Random and mutated data files through reading, every block and saving,
// and mutated inputs through the import: nothing may crash, overflow or
// print "inf"/"nan" (the sanitizer build turns any undefined behaviour
// into a failure), and the report made in memory is the file the blocks'
// files join into.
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
#include "veltarok/report/errors.h"
#include "veltarok/report/full_report.h"
#include "veltarok/report/inputs.h"
#include "veltarok/report/joined_report.h"
#include "veltarok/report/json_reader.h"
#include "veltarok/report/results_json.h"

namespace {
// The stream is binary and getline drops only the "\n", so a carriage return before it would stay
// in the string. A file that cannot be opened gives no lines, which the caller's check of the
// count catches.
std::vector<std::string> ExampleLines() {
  std::ifstream in(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The new text for one line, from one of four kinds with equal chance. Junk may itself hold a
// newline, so one mutation can become several lines in the file and shift all that follow.
std::string Mutation(std::mt19937& rng) {
  // Edges of the number types and of the syntax: the ends of 16 and 32 bits and one step past, the
  // largest double, a subnormal (1e-320), overflow (1e999), hexadecimal, blanks, a decimal comma
  // and a negative zero.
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
    // Wider than 32 bits on both sides, so roughly a quarter of these numbers do not fit an int.
    case 1: return std::to_string(std::uniform_int_distribution<long long>(-3000000000LL, 3000000000LL)(rng));
    case 2: {
      // The exponent is drawn, not the number, so that all magnitudes are equally likely.
      // to_string prints six decimals and no exponent: 1e-30 becomes "0.000000", and 1e299 a text
      // of 300 digits before the point.
      std::uniform_real_distribution<double> exponent(-30, 300);
      return std::to_string(std::pow(10.0, exponent(rng)) * (rng() % 2 ? 1 : -1));
    }
    default: {
      std::string junk(std::uniform_int_distribution<std::size_t>(0, 300)(rng), ' ');
      // The standard has no uniform_int_distribution of char, so an int is drawn and narrowed.
      // Zero bytes are left out here; RandomBytesNeverBreakReading has them.
      for (char& c : junk) c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng));
      return junk;
    }
  }
}

// The tests that use gProject share one global, so each round resets it before reading.
class DataFileFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    ScriptReset();
    SetProductIdentity(gProject);
  }
  ScratchDir scratch_;
};

// Looks for the letters anywhere, even inside a longer word, so it suits only files without such
// Latin words.
bool FileHoldsNonNumber(const std::string& name) {
  std::string text = ScratchDir::Get(name);
  for (const char* bad : {"inf", "nan", "Inf", "NaN"})
    if (text.find(bad) != std::string::npos) return true;
  return false;
}
// The report made in memory is the report file joined from the block
// files of gProject's run, which has run when it returns.
void ExpectTheReportInMemoryIsTheFile(int round) {
  // Copied before the blocks run, because they write their results into gProject; the second run
  // has to start from the same inputs and the same error log.
  ProjectData inMemory = gProject;
  // A failed ASSERT leaves only this helper, and the calling test goes on with its round.
  ASSERT_TRUE(RunAllBlocks(gProject, gProject.errorLog).fault.ok()) << round;
  ASSERT_TRUE(WriteJoinedReport("Work.txt").ok());
  // The errors go after the joined blocks in the same file, so this has to follow
  // WriteJoinedReport.
  ASSERT_TRUE(AppendErrorReport("Work.txt", gProject.errorLog).ok());
  std::string report;
  ASSERT_TRUE(RunFullReport(inMemory, inMemory.errorLog, report, nullptr).fault.ok());
  EXPECT_EQ(report, ScratchDir::Get("Work.txt")) << round;
  EXPECT_EQ(inMemory, gProject) << round;
}
}  // namespace

TEST_F(DataFileFuzz, MutatedFilesLoadCalculateAndSaveSafely) {
  ASSERT_TRUE(ReadDataFile(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", gProject).ok());
  ExpectTheReportInMemoryIsTheFile(-1);
  const std::vector<std::string> example = ExampleLines();
  // Besides noticing a changed example, this keeps the index range below valid: with no lines,
  // size() - 1 would wrap around to a huge number.
  ASSERT_EQ(example.size(), 708u);
  // A fixed seed repeats the same files on each run with the same standard library, so the round
  // number in a failure is enough to find its input.
  std::mt19937 rng(20261223);
  for (int round = 0; round < 150; ++round) {
    std::vector<std::string> lines = example;
    int changes = std::uniform_int_distribution<int>(1, 60)(rng);
    // A line may be drawn twice, and the later mutation then replaces the earlier one.
    for (int k = 0; k < changes; ++k)
      lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(rng)] = Mutation(rng);
    // Rounds 0, 10, 20 and so on are also cut to between 0 and 708 lines, so even an empty file is
    // possible.
    if (round % 10 == 0) lines.resize(std::uniform_int_distribution<std::size_t>(0, lines.size())(rng));
    {
      // The inner block closes the stream, which puts everything on disk before the file is read.
      std::ofstream out("FUZZ.DAT", std::ios::binary);
      // Rounds divisible by 3 end their lines with LF alone, the others with CR LF.
      for (const std::string& l : lines) out << l << (round % 3 ? "\r\n" : "\n");
    }
    ResetProjectData(gProject);
    // The result is not checked, since a mutated file may well be refused; whatever the project
    // holds afterwards must still calculate and save.
    ReadDataFile("FUZZ.DAT", gProject);
    ExpectTheReportInMemoryIsTheFile(round);
    for (const char* f : {"block1.txt", "block21.txt", "block211.txt", "block22.txt", "block31.txt", "block32.txt",
                          "block4.txt", "block5.txt", "block6.txt", "block7.txt"})
      EXPECT_FALSE(FileHoldsNonNumber(f)) << round << " " << f;
    // Saved after the blocks have run, so the calculated results are written and searched as well
    // as the inputs.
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
    // Whatever the bytes were, the counts have to stay nested: main equipment within all
    // equipment, and that within the table's capacity.
    EXPECT_LE(gProject.mainEquipmentCount, gProject.equipmentCount);
    EXPECT_LE(gProject.equipmentCount, kEquipmentCapacity);
    ASSERT_TRUE(RunAllBlocks(gProject, gProject.errorLog).fault.ok());
  }
}

// The json of the example's report, cut, spliced and sprinkled with
// random bytes, through the reader and the import.
TEST_F(DataFileFuzz, MutatedInputsNeverBreakTheImport) {
  ProjectData example;
  SetProductIdentity(example);
  ASSERT_TRUE(ReadDataFile(TEST_SOURCE_DIR "/examples/DEFAULT.DAT", example).ok());
  // Calculate changes the project it is given, while ResultsJson takes both the project before the
  // run and the one after it.
  ProjectData run = example;
  const CalculationRun calculation = Calculate(run, run.errorLog);
  const std::string json = ResultsJson(example, run, calculation, run.errorLog, "DEFAULT.DAT");
  static const char* const pieces[] = {"{",
                                       "}",
                                       "[",
                                       "]",
                                       ",",
                                       ":",
                                       "\"",
                                       "\\",
                                       "\\u",
                                       "\\ud800",
                                       "null",
                                       "-",
                                       "1e999",
                                       "0.5",
                                       "\xC3",
                                       "\xFF",
                                       "\"inputs\": {",
                                       "\"equipmentCount\": 30,"};
  std::mt19937 rng(2026);
  int read = 0;
  for (int round = 0; round < 400; ++round) {
    std::string text = json;
    const int changes = std::uniform_int_distribution<int>(1, 8)(rng);
    for (int k = 0; k < changes; ++k) {
      // The position may equal the size: insert then appends, while erase and resize change
      // nothing. Only overwriting a byte needs the check below.
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size())(rng);
      switch (rng() % 4) {
        case 0: text.insert(at, pieces[rng() % std::size(pieces)]); break;
        case 1: text.erase(at, rng() % 40); break;
        case 2:
          if (at < text.size()) text[at] = static_cast<char>(rng() % 256);
          break;
        default: text.resize(at); break;
      }
    }
    JsonValue value;
    // An empty message means the text was read. Only such texts reach the import, whose refusals
    // are ignored here.
    if (ReadJson(text, value).empty()) {
      ++read;
      ProjectData imported;
      SetProductIdentity(imported);
      ImportInputs(value, imported);
      EXPECT_LE(imported.mainEquipmentCount, imported.equipmentCount);
    }
  }
  // Without this the test could pass with every text refused by the reader and the import never
  // tried.
  EXPECT_GT(read, 0) << "no mutation left the text readable";
}
