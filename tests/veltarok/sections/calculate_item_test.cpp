// Every section form's calculate item, chosen through the form, runs the
// block of that section: exactly that block's file is written, and what it
// holds is that block's own (a file paired with another block's function
// would hold the other block's messages).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/dos/cp866.h"
#include "platform/terminal/keys.h"
#include "tests/support/keyscript.h"
#include "tests/support/scratch_dir.h"
#include "tests/veltarok/sections/section_test_support.h"
#include "veltarok/sections/section1.h"
#include "veltarok/sections/section21.h"
#include "veltarok/sections/section211.h"
#include "veltarok/sections/section22.h"
#include "veltarok/sections/section31.h"
#include "veltarok/sections/section32.h"
#include "veltarok/sections/section4.h"
#include "veltarok/sections/section5.h"
#include "veltarok/sections/section6.h"
#include "veltarok/sections/section7.h"

namespace {
using CalculateItems = SectionTest;

TEST_F(CalculateItems, EachWritesExactlyTheFileOfItsSectionsBlock) {
  struct Case {
    void (*form)();
    const char* file;
    const char* firstMessage;  // on a reset project
  };
  const Case cases[] = {
      {RunSection1Form, "block1.txt", "1: ОШИБКА!!! Данные в блоке 1 не определены. "},
      {ElectricityScreen, "block21.txt", "1: ОШИБКА!!! Блок 2.1. Массив оборудования пуст"},
      {LightingScreen, "block211.txt", "1: ОШИБКА!!! Блок 2.1.1. Массив ламп пуст"},
      {FuelScreen, "block22.txt", "1: ОШИБКА!!! Блок 2.2. Годовое число часов работы не определено (считать блок1)"},
      {WorkTimeScreen, "block31.txt", "1: ОШИБКА!!! Блок 3.1. Массив оборудования пуст"},
      {StaffingScreen, "block32.txt", "1: ОШИБКА!!! Блок 3.2. Массив профессий пуст"},
      {SpecialistsScreen, "block4.txt", "1: ОШИБКА!!! Блок 4. Массив специалистов пуст"},
      {EquipmentSectionScreen, "block5.txt", "1: ОШИБКА!!! Блок 5. Массив оборудования пуст"},
      {RunSection6Form, "block6.txt", "1: ОШИБКА!!! Блок 6. Массив строений пуст"},
      {RunSection7Form, "block7.txt", "1: ОШИБКА!!! Блок 7. Фонд зарплаты служащих не определен"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScratchDir dir;
    ScriptReset();
    ResetProjectData(gProject);
    ScriptExtended(kScanUp);  // the item before the exit item
    ScriptExtended(kScanUp);
    ScriptKey(kKeyEnter);
    ScriptKey(kKeyEsc);  // leaves the viewer
    ScriptKey(kKeyEsc);  // leaves the form
    c.form();
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(ScratchDir::Names(dir.root), std::set<std::string>{c.file});
    std::string file = Utf8(ScratchDir::Get(dir.root / c.file));
    EXPECT_NE(file.find(c.firstMessage), std::string::npos) << file;
  }
}
}  // namespace
