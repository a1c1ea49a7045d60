/*
 * Runs the fuel form, which has four values, block 2.2 and no table. The values are edited in
 * place in the project data, so the annual hours typed here are also what the electricity screen
 * shows.
 */
#include "veltarok/sections/section22.h"

#include <array>

#include "platform/dos/cp866.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/form.h"

namespace {
// The annual hours are those of the electricity screen, but entering them
// here leaves the lamp hours alone.
constexpr std::array<ValueItem, 4> kValues = {{
    {.stored = &Stored("oreToDrying"), .unit = " тонн"_cp, .hintUnit = "тонн"_cp},
    {.stored = &Stored("fuelNorm"), .unit = " куб.м"_cp, .hintUnit = "куб.м"_cp},
    {.stored = &Stored("fuelPrice"), .unit = " руб"_cp, .hintUnit = "руб"_cp},
    {.stored = &Stored("equipmentHoursPerYear"), .unit = " часов"_cp, .hintUnit = "часов"_cp},
}};

constexpr ValueWindow kValueWindow = {56, 6, 74, 11, kValues};

// The numbers are positions in kValues counted from 1. A value inserted in the middle shifts those
// after it, and both the value window's and this menu's bottom rows must then move down by one.
constexpr std::array<FormItem, 6> kItems = {{
    EditValueItem(kValues, 1),
    EditValueItem(kValues, 2),
    EditValueItem(kValues, 3),
    EditValueItem(kValues, 4),
    CalculateItem(BlockId::Block22),
    {.text = "Выход в предыдущее меню"_cp, .action = FormAction::Exit},
}};

constexpr FormDescription kForm = {3, 6, 52, 13, kItems, DrawFuelScreen, &kValueWindow};
}  // namespace

void DrawFuelValues() { DrawValueWindow(kValueWindow); }

void DrawFuelScreen() { DrawSectionScreen("РАСЧЕТ СМЕТЫ НА ТОПЛИВО"_cp, DrawFuelValues); }

void FuelScreen() { RunForm(kForm); }

const FormDescription& FuelForm() { return kForm; }
