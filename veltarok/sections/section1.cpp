#include "veltarok/sections/section1.h"

#include <array>

#include "veltarok/data/project.h"
#include "platform/dos/cp866.h"
#include "veltarok/sections/form.h"

namespace {
constexpr std::array<ValueItem, 7> kValues = {{
    {.value = &gProject.daysInYear, .unit = " дней"_cp, .input = {4, 0, 365}, .hintUnit = "дней"_cp},
    {.value = &gProject.holidays, .unit = " дней"_cp, .input = {4, 0, 365}, .hintUnit = "дней"_cp},
    {.value = &gProject.maintenanceHoursPerMonth, .unit = " часов"_cp, .input = {5, 0, 1000}, .hintUnit = "часов"_cp},
    {.value = &gProject.hourlyOutput, .unit = " тонн"_cp, .input = {8, 0, 9999}, .hintUnit = "тонн"_cp},
    {.value = &gProject.hourlyOreThroughput, .unit = " тонн"_cp, .input = {7, 0, 100000}, .hintUnit = "тонн"_cp},
    {.value = &gProject.mineralContent, .unit = " %", .input = {7, 0, 100}, .hintUnit = "%"},
    {.value = &gProject.productPrice, .unit = " руб"_cp, .input = {10, 0, 100000}, .hintUnit = "рублей"_cp},
}};

constexpr ValueWindow kValueWindow = {58, 6, 74, 14, kValues};

constexpr std::array<FormItem, 9> kItems = {{
    EditValueItem("Количество дней в году"_cp, 1),
    EditValueItem("Количество праздничных дней"_cp, 2),
    EditValueItem("Время ППР оборудования за месяц"_cp, 3),
    EditValueItem("Часовой выпуск продукции"_cp, 4),
    EditValueItem("Часовая производительность по руде"_cp, 5),
    EditValueItem("Содержание полезного ископаемого в руде"_cp, 6),
    EditValueItem("Цена 1 тонны продукта в исходной руде"_cp, 7),
    CalculateItem(BlockId::Block1),
    {.text = "Выход в главное меню"_cp, .action = FormAction::Exit},
}};

constexpr FormDescription kForm = {3, 6, 53, 16, kItems, DrawSection1Screen, &kValueWindow};
}  // namespace

void DrawSection1Values() { DrawValueWindow(kValueWindow); }

void DrawSection1Screen() { DrawSectionScreen("РАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ"_cp, DrawSection1Values); }

void RunSection1Form() { RunForm(kForm); }

const FormDescription& Section1Form() { return kForm; }
