/*
 * Runs a menu of two forms, work time first and staffing second; the second shows two values that
 * block 3.1 writes.
 */
#include "veltarok/sections/section3.h"

#include <array>

#include "platform/dos/cp866.h"
#include "veltarok/sections/form.h"
#include "veltarok/sections/section31.h"
#include "veltarok/sections/section32.h"

namespace {
// Stays local to this file and so is defined ahead of kForm, which needs its name; no other screen
// draws this one.
void DrawWorkersMenuScreen() { DrawSectionScreen("РАСЧЕТ ШТАТА И ФОНДА ЗАРАБОТНОЙ ПЛАТЫ РАБОЧИХ"_cp, nullptr); }

constexpr std::array<FormItem, 3> kItems = {{
    {.text = "Расчет баланса рабочего времени, явочного состава рабочих в смену"_cp,
     .action = FormAction::Run,
     .run = WorkTimeScreen},
    {.text = "Расчет явочного и списочного штата, расчет ОФ з/платы рабочих"_cp,
     .action = FormAction::Run,
     .run = StaffingScreen},
    {.text = "Выход в главное меню"_cp, .action = FormAction::Exit},
}};

constexpr FormDescription kForm = {5, 8, 75, 12, kItems, DrawWorkersMenuScreen, nullptr};
}  // namespace

void WorkersMenu() { RunForm(kForm); }
