#include "veltarok/sections/section22.h"

#include <array>

#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"
#include "veltarok/sections/form.h"

namespace {
// The annual hours are those of the electricity screen, but entering them
// here leaves the lamp hours alone.
constexpr std::array<ValueItem, 4> kValues = {{
    {.value = &gProject.oreToDrying, .unit = " тонн"_cp, .input = {11, 0, 2000000000}, .hintUnit = "тонн"_cp},
    {.value = &gProject.fuelNorm, .decimals = 5, .unit = " куб.м"_cp, .input = {10, 0, 999}, .hintUnit = "куб.м"_cp},
    {.value = &gProject.fuelPrice, .unit = " руб"_cp, .input = {8, 0, 9999}, .hintUnit = "руб"_cp},
    {.value = &gProject.equipmentHoursPerYear, .unit = " часов"_cp, .input = {7, 0, 999999}, .hintUnit = "часов"_cp},
}};

constexpr ValueWindow kValueWindow = {56, 6, 74, 11, kValues};

constexpr std::array<FormItem, 6> kItems = {{
    EditValueItem("Объем руды поступающей на сушку"_cp, 1),
    EditValueItem("Норма расхода топлива на ед.обор."_cp, 2),
    EditValueItem("Цена тонны топлива"_cp, 3),
    EditValueItem("Время работы оборудования за год"_cp, 4),
    CalculateItem(BlockId::Block22),
    {.text = "Выход в предыдущее меню"_cp, .action = FormAction::Exit},
}};

constexpr FormDescription kForm = {3, 6, 52, 13, kItems, DrawFuelScreen, &kValueWindow};
}  // namespace

void DrawFuelValues() { DrawValueWindow(kValueWindow); }

void DrawFuelScreen() { DrawSectionScreen("РАСЧЕТ СМЕТЫ НА ТОПЛИВО"_cp, DrawFuelValues); }

void FuelScreen() { RunForm(kForm); }

const FormDescription& FuelForm() { return kForm; }
