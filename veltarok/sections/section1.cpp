/*
 * Describes the production programme's seven inputs as data and leaves drawing, entry and
 * calculation to the shared form code. kValues feeds both the value window and the edit items, so
 * the two show the same stored values. kForm joins them with the screen's draw function, and
 * RunSection1Form passes it to RunForm.
 */
#include "veltarok/sections/section1.h"

#include <array>

#include "platform/dos/cp866.h"
#include "veltarok/data/project.h"
#include "veltarok/sections/form.h"

namespace {
constexpr std::array<ValueItem, 7> kValues = {{
    {.stored = &Stored("daysInYear"), .unit = " дней"_cp, .hintUnit = "дней"_cp},
    {.stored = &Stored("holidays"), .unit = " дней"_cp, .hintUnit = "дней"_cp},
    {.stored = &Stored("maintenanceHoursPerMonth"), .unit = " часов"_cp, .hintUnit = "часов"_cp},
    {.stored = &Stored("hourlyOutput"), .unit = " тонн"_cp, .hintUnit = "тонн"_cp},
    {.stored = &Stored("hourlyOreThroughput"), .unit = " тонн"_cp, .hintUnit = "тонн"_cp},
    {.stored = &Stored("mineralContent"), .unit = " %", .hintUnit = "%"},
    {.stored = &Stored("productPrice"), .unit = " руб"_cp, .hintUnit = "рублей"_cp},
}};

// The bottom row depends on the number of values: rows 6 and 14 leave seven rows between them, one
// per value, so an eighth would need bottom 15.
constexpr ValueWindow kValueWindow = {58, 6, 74, 14, kValues};

constexpr std::array<FormItem, 9> kItems = {{
    EditValueItem(kValues, 1),
    EditValueItem(kValues, 2),
    EditValueItem(kValues, 3),
    EditValueItem(kValues, 4),
    EditValueItem(kValues, 5),
    EditValueItem(kValues, 6),
    EditValueItem(kValues, 7),
    CalculateItem(BlockId::Block1),
    {.text = "Выход в главное меню"_cp, .action = FormAction::Exit},
}};

constexpr FormDescription kForm = {3, 6, 53, 16, kItems, DrawSection1Screen, &kValueWindow};
}  // namespace

void DrawSection1Values() { DrawValueWindow(kValueWindow); }

void DrawSection1Screen() { DrawSectionScreen("РАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ"_cp, DrawSection1Values); }

void RunSection1Form() { RunForm(kForm); }

const FormDescription& Section1Form() { return kForm; }
