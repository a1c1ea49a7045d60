/*
 * Runs block 1 on gProject and checks the three things it produces: the text file, the messages in
 * the error log and the results stored back in gProject. Accepted inputs must give the full text
 * and new results. Refused inputs must still return no fault, leave just an empty line in the
 * file, log their messages and keep the results of an earlier run. A file that cannot be created
 * is reported through the returned FileFault instead.
 */
#include "veltarok/blocks/block1.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/keyscript.h"
#include "tests/veltarok/blockfile.h"
#include "veltarok/data/project.h"

namespace {

constexpr std::string_view kFile = "block1.txt";

class Block1Test : public BlockFileTest {
 protected:
  // Gives (365 - 10) * 24 - 20 * 12 = 8280 hours, an output of 12.5 * 8280 = 103500, and a cost of
  // 100 * 2.5 / 100 * 1000 * 8280 = 20700000.
  static void SetExample() { SetSection1Example(); }
  // Results of an earlier run, which a refused run must leave alone.
  static void SetEarlierResults() {
    gProject.equipmentHoursPerYear = 111;
    gProject.lampHoursPerYear = 222;
    gProject.summary.annualOutput = 333;
    gProject.summary.rawMaterialCost = 444;
  }
  static void ExpectEarlierResults() {
    EXPECT_EQ(gProject.equipmentHoursPerYear, 111);
    EXPECT_EQ(gProject.lampHoursPerYear, 222);
    EXPECT_EQ(gProject.summary.annualOutput, 333);
    EXPECT_EQ(gProject.summary.rawMaterialCost, 444);
  }
  // The values come as finished text, so padding is part of the comparison: the output is at least
  // five characters wide (" 6.00"), while the cost has no padding ("0.00").
  static std::string ExpectedFile(std::string_view outputValue, std::string_view costValue) {
    std::string text = "\n";
    text += std::string(21, ' ') + "РАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ" + std::string(22, ' ') + "\n\n";
    text += "  A(год)=" + std::string(outputValue) + " тонн\n";
    text += std::string(76, '=') + "\n\n";
    text += std::string(17, ' ') + "РАСЧЕТ ЗАТРАТ СЫРЬЯ И ОСНОВНЫХ МАТЕРИАЛОВ" + std::string(18, ' ') + "\n\n";
    text += "  З=" + std::string(costValue) + " рублей\n";
    text += std::string(76, '=') + "\n\n";
    return DosText(text);
  }
};

TEST_F(Block1Test, WorkedExampleWritesElevenLinesAndPublishesAll) {
  SetExample();
  ASSERT_TRUE(CalcBlock(BlockId::Block1, kFile).ok());
  EXPECT_EQ(FileBytes(kFile), ExpectedFile("103500.00", "20700000.00"));
  EXPECT_TRUE(LoggedMessages().empty());
  EXPECT_EQ(gProject.equipmentHoursPerYear, 8280);
  EXPECT_EQ(gProject.lampHoursPerYear, 8280);
  EXPECT_DOUBLE_EQ(gProject.summary.annualOutput, 103500.0);
  EXPECT_DOUBLE_EQ(gProject.summary.rawMaterialCost, 20700000.0);
}

TEST_F(Block1Test, ZeroInputsAndNegativeHoursAreAccepted) {
  // One day, no holidays, one maintenance hour a month: 24 - 12 = 12 hours;
  // more holidays than days give negative hours, which are not refused.
  struct Case {
    int16 days, holidays;
    Real output;
    int32 hours;
    const char* outputText;
  };
  // The second case gives (10 - 20) * 24 - 12 = -252 hours and -252 * 0.25 = -63.00. With no ore
  // throughput the cost is 0 in both, which is a valid input and not an undefined one.
  for (const Case& c : {Case{1, 0, 0.5, 12, " 6.00"}, Case{10, 20, 0.25, -252, "-63.00"}}) {
    SCOPED_TRACE(c.outputText);
    ResetProjectData(gProject);
    SetExample();
    gProject.daysInYear = c.days;
    gProject.holidays = c.holidays;
    gProject.maintenanceHoursPerMonth = 1;
    gProject.hourlyOutput = c.output;
    gProject.hourlyOreThroughput = 0;
    ASSERT_TRUE(CalcBlock(BlockId::Block1, kFile).ok());
    EXPECT_EQ(FileBytes(kFile), ExpectedFile(c.outputText, "0.00"));
    EXPECT_EQ(gProject.equipmentHoursPerYear, c.hours);
    EXPECT_EQ(gProject.summary.rawMaterialCost, 0.0);
  }
}

TEST_F(Block1Test, RefusedInputsLogTheirMessagesAndPublishNothing) {
  const std::string undefined = "ОШИБКА!!! Данные в блоке 1 не определены. ";
  const std::string zeroPrice = "ОШИБКА!!! Цена 1 тонны продукта не должна равняться 0 руб";
  struct Case {
    const char* name;
    void (*change)();
    std::vector<std::string> messages;
  };
  // Several undefined inputs share a single message, while a zero price has its own. When both
  // apply, the undefined message comes first.
  const Case cases[] = {
      {"all undefined", [] { ResetProjectData(gProject); }, {undefined}},
      {"price undefined only", [] { gProject.productPrice = UNDEFINED_REAL; }, {undefined}},
      {"holidays undefined only", [] { gProject.holidays = UNDEFINED; }, {undefined}},
      {"price zero", [] { gProject.productPrice = 0; }, {zeroPrice}},
      {"price zero and content undefined",
       [] {
         gProject.productPrice = 0;
         gProject.mineralContent = UNDEFINED_REAL;
       },
       {undefined, zeroPrice}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProjectData(gProject);
    SetExample();
    c.change();
    // Must follow change(), because the first case resets the whole project and would wipe these
    // values.
    SetEarlierResults();
    ASSERT_TRUE(CalcBlock(BlockId::Block1, kFile).ok());
    // The file is created and gets its first line break before the inputs are refused.
    EXPECT_EQ(FileBytes(kFile), "\r\n");
    EXPECT_EQ(LoggedMessages(), c.messages);
    ExpectEarlierResults();
  }
}

TEST_F(Block1Test, ResultsBeyondTheirFieldsAreRefused) {
  // Only a damaged data file holds such values: hours beyond 32 bits, an
  // output that no Real can hold.
  struct Case {
    const char* name;
    void (*change)();
  };
  // Hours: 355 * 24 + 12 * 2000000000 = 24000008520, above the 32-bit limit of 2147483647. Output:
  // 1e308 * 8280 exceeds the largest double, about 1.8e308. Raw materials: the output is fine, but
  // the cost of about -2e311 passes the negative limit.
  const Case cases[] = {
      {"hours", [] { gProject.maintenanceHoursPerMonth = -2000000000; }},
      {"output", [] { gProject.hourlyOutput = 1e308; }},
      {"raw materials", [] { gProject.productPrice = -1e307; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProjectData(gProject);
    SetExample();
    SetEarlierResults();
    c.change();
    ASSERT_TRUE(CalcBlock(BlockId::Block1, kFile).ok());
    EXPECT_EQ(FileBytes(kFile), "\r\n");
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{"ОШИБКА!!! Результаты расчета вне допустимого диапазона"});
    ExpectEarlierResults();
  }
}

// The block shows nothing: its caller presents the fault.
TEST_F(Block1Test, FileThatCannotBeCreatedIsTheFaultAndPublishesNothing) {
  SetExample();
  SetEarlierResults();
  ScriptReset();
  // The directory "missing" does not exist in the test's fresh working directory, so creating the
  // file fails with ENOENT.
  FileFault fault = CalcBlock(BlockId::Block1, "missing/block1.txt");
  EXPECT_EQ(fault.fileName, "missing/block1.txt");
  EXPECT_EQ(fault.code, ENOENT);
  ExpectEarlierResults();
}

}  // namespace
