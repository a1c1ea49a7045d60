/*
 * Shows thirteen summary figures beside a menu that lets the user overwrite them one at a time or
 * start the block 7 calculation. The kValues array feeds both the value window and the edit items,
 * so one list decides what is drawn and what is changed.
 */
#include "veltarok/sections/section7.h"

#include <array>

#include "platform/dos/cp866.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/form.h"

namespace {
constexpr std::string_view kNotCalculated = "Не рассчитано"_cp;

// An undefined sum shows the text instead of a number. The 21 blanks clear columns 56 to 76, from
// the value's start to the frame at 77.
constexpr ValueItem Money(const StoredValue& value) {
  return {.stored = &value,
          .unit = " рублей"_cp,
          .undefinedText = kNotCalculated,
          .hintUnit = " рублей"_cp,
          .eraseWidth = 21};
}

// No undefined text is given, so an undefined headcount shows as "X человек".
constexpr ValueItem Headcount(const StoredValue& value) {
  return {.stored = &value, .unit = " человек"_cp, .hintUnit = " человек"_cp};
}

constexpr std::array<ValueItem, 13> kValues = {{
    {.stored = &Stored("summary.annualOutput"),
     .unit = " тонн"_cp,
     .undefinedText = kNotCalculated,
     .hintUnit = " тонн"_cp,
     .eraseWidth = 16},
    {.stored = &Stored("summary.lightingCost"),
     .unit = " рублей"_cp,
     .undefinedText = kNotCalculated,
     .zeroText = "Не считать"_cp,
     .hintUnit = " рублей, ~0~ - не считать освещение"_cp,
     .eraseWidth = 21},
    Money(Stored("summary.specialistsPayFund")),
    Money(Stored("summary.structuresDepreciation")),
    Money(Stored("summary.structuresRepairCost")),
    Money(Stored("summary.workersPayFund")),
    Money(Stored("summary.rawMaterialCost")),
    Money(Stored("summary.fuelCost")),
    Money(Stored("summary.electricityCost")),
    Money(Stored("summary.workersExtraPayFund")),
    Money(Stored("summary.equipmentCost")),
    Headcount(Stored("summary.workersHeadcount")),
    Headcount(Stored("summary.specialistsHeadcount")),
}};

constexpr ValueWindow kValueWindow = {54, 6, 77, 20, kValues};

// Item n must edit value n: the window draws the thirteen values on rows 7 to 19, each beside its
// own menu item. A new value needs its place in both arrays and one more row in both boxes.
constexpr std::array<FormItem, 15> kItems = {{
    EditValueItem(kValues, 1),
    EditValueItem(kValues, 2),
    EditValueItem(kValues, 3),
    EditValueItem(kValues, 4),
    EditValueItem(kValues, 5),
    EditValueItem(kValues, 6),
    EditValueItem(kValues, 7),
    EditValueItem(kValues, 8),
    EditValueItem(kValues, 9),
    EditValueItem(kValues, 10),
    EditValueItem(kValues, 11),
    EditValueItem(kValues, 12),
    EditValueItem(kValues, 13),
    CalculateItem(BlockId::Block7),
    {.text = "Выход в главное меню"_cp, .action = FormAction::Exit},
}};

constexpr FormDescription kForm = {2, 6, 51, 22, kItems, DrawSection7Screen, &kValueWindow};
}  // namespace

void DrawSection7Values() { DrawValueWindow(kValueWindow); }

void DrawSection7Screen() { DrawSectionScreen("РАСЧЕТ СЕБЕСТОИМОСТИ ПРОДУКЦИИ И ТЭП"_cp, DrawSection7Values); }

void RunSection7Form() { RunForm(kForm); }

const FormDescription& Section7Form() { return kForm; }
