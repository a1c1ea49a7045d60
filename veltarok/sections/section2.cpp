/*
 * Runs a menu that only leads on to the electricity and fuel screens. It edits no values and
 * starts no calculation of its own, so both the screen body and the form's value window are passed
 * as nullptr.
 */
#include "veltarok/sections/section2.h"

#include <array>

#include "platform/dos/cp866.h"
#include "veltarok/sections/form.h"
#include "veltarok/sections/section21.h"
#include "veltarok/sections/section22.h"

namespace {
constexpr std::array<FormItem, 3> kItems = {{
    {.text = "Расчет затрат на эл.энергию"_cp, .action = FormAction::Run, .run = ElectricityScreen},
    {.text = "Расчет сметы на топливо"_cp, .action = FormAction::Run, .run = FuelScreen},
    {.text = "Выход в главное меню"_cp, .action = FormAction::Exit},
}};

constexpr FormDescription kForm = {20, 8, 60, 12, kItems, DrawFuelEnergyScreen, nullptr};
}  // namespace

void DrawFuelEnergyScreen() { DrawSectionScreen("РАСЧЕТ ЗАТРАТ НА ТОПЛИВО И ЭНЕРГИЮ"_cp, nullptr); }

void FuelEnergyMenu() { RunForm(kForm); }
