/*
 * Starts the program, picks one of its ways of running and ends it. RunVeltarok first names the
 * product, then lets batch work or a standard option finish the run before project data is
 * prepared. Otherwise it resets gProject, loads the default data file, applies the slash keys and,
 * given a terminal, opens the screen and hands control to the main menu. LeaveVeltarok is the
 * common ending, both for a return from the menu and for an exit confirmed elsewhere.
 */
#include "veltarok/shell/shell.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/align.h"
#include "platform/dos/cp866.h"
#include "platform/system/command_line.h"
#include "platform/system/console.h"
#include "platform/system/datadir.h"
#include "platform/system/printer.h"
#include "platform/terminal/lifecycle.h"
#include "platform/terminal/terminal.h"
#include "ui/farewell.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/viewer.h"
#include "veltarok/data/datafile.h"
#include "veltarok/data/project.h"
#include "veltarok/report/batch_command.h"
#include "veltarok/shell/main_menu.h"
#include "veltarok/shell/screens.h"

namespace {
// Kept apart from the longer options text because PrintKeyList shows this part alone, while
// HelpText joins the two.
constexpr std::string_view kKeyList =
    "Ключи:\n"
    "   /R  (переопределение значений по умолчанию)\n"
    "   /?  (комментарий по ключам)\n"_cp;

// The key list of "/?" and what a Linux user looks for besides.
constexpr std::string_view kOptionsHelp =
    "   -h, --help     эта справка\n"
    "   -V, --version  название и версия программы\n"
    "Запуск: veltarok [/R | /?] в каталоге с файлами данных; нужен терминал 80 x 24.\n"
    "Без экрана:\n"
    "   veltarok --report ДАННЫЕ... [--output ФАЙЛ | --output-dir КАТАЛОГ]\n"
    "                     [--format ФОРМАТ] [--blocks КАТАЛОГ] [--set ИМЯ=ЗНАЧЕНИЕ]\n"
    "                     [--scale ИМЯ=МНОЖИТЕЛЬ]\n"
    "                     полный отчет по файлу данных, как его делает меню;\n"
    "                     без --output - на стандартный вывод\n"
    "   --output-dir КАТАЛОГ  отчет каждого файла данных в КАТАЛОГ/ИМЯ.txt\n"
    "                     (.json, .csv, .html); нужен при нескольких файлах\n"
    "   --format ФОРМАТ   text - как файл отчета меню (CP866, CR LF; при --output),\n"
    "                     utf8 - тот же текст в UTF-8 (на вывод в локали UTF-8),\n"
    "                     json - результаты, структура себестоимости, ошибки,\n"
    "                     csv - структура себестоимости для электронных таблиц,\n"
    "                     html - страница с отчетом, таблицей и диаграммой\n"
    "   --blocks КАТАЛОГ  записать и файлы блоков, в этот каталог (без ключа отчет\n"
    "                     делается в памяти)\n"
    "   --set ИМЯ=ЗНАЧЕНИЕ  значение вместо загруженного, с проверкой поля экрана\n"
    "   --scale ИМЯ=МНОЖИТЕЛЬ  значение, умноженное на множитель; столбец таблицы\n"
    "                     (equipment.price) - во всех строках, equipment.3.price -\n"
    "                     в строке 3; тариф на 10% выше: --scale electricityPrice=1.1\n"
    "                     (оба можно по нескольку; у --compare - во всех вариантах,\n"
    "                     кроме первого)\n"
    "   veltarok --check ДАННЫЕ... [--set ...] [--scale ...]  только отчет об\n"
    "                     ошибках в данных и значения, которые не приняли бы поля\n"
    "                     экранов (строка файла, пределы)\n"
    "   veltarok --inputs  имена всех значений файла данных, их пределы и подписи\n"
    "   veltarok --import ВХОД.json --output НОВЫЙ.DAT  файл данных из inputs\n"
    "                     отчета json (или из такого объекта); не названное\n"
    "                     значение не определено, как после /R\n"
    "   veltarok --compare ДАННЫЕ ДАННЫЕ... [--output ФАЙЛ] [--format ФОРМАТ]\n"
    "                     от 2 до 8 вариантов рядом: статьи себестоимости за год,\n"
    "                     на тонну и доли, отличие от первого варианта, исходные\n"
    "                     данные, в которых варианты отличаются\n"
    "   veltarok --sensitivity ДАННЫЕ [--range ПРОЦЕНТ] [--steps N] [--output ФАЙЛ]\n"
    "                     [--format ФОРМАТ]  каждое исходное значение изменяется\n"
    "                     отдельно от -ПРОЦЕНТ до +ПРОЦЕНТ (20) за N шагов (2) в\n"
    "                     каждую сторону; значения по размаху себестоимости тонны\n"
    "   Например: veltarok --compare mill1.dat mill2.dat --format html >mills.html\n"
    "             veltarok --sensitivity DEFAULT.DAT | grep electricityPrice\n"
    "Переменные окружения:\n"
    "   VELTAROK_VIEWER   программа просмотра отчетов и справки вместо встроенной\n"
    "                     (получает путь к файлу, запускается без оболочки)\n"
    "   VELTAROK_VIEWER_ENCODING=cp866  программа просмотра получает файл CP866,\n"
    "                     а не копию в UTF-8\n"
    "   VELTAROK_PRINTER  принтер: lp или lp:ОЧЕРЕДЬ (печать через lp текстом UTF-8),\n"
    "                     устройство или файл или | и команда, читающая данные\n"
    "                     (например |lp -o raw); по умолчанию /dev/lp0, а где его\n"
    "                     нет, но есть lp, - очередь печати по умолчанию\n"
    "   VELTAROK_LP_OPTIONS  еще параметры lp (например -o media=Letter)\n"
    "   ESCDELAY          ожидание после Esc в миллисекундах (по умолчанию 25)\n"
    "   TMPDIR            где делается копия для программы просмотра\n"
    "Коды завершения: 0 - работа завершена (без экрана: ошибок в данных нет),\n"
    "   1 - нет терминала; без экрана: отчет сделан, но в данных есть ошибки,\n"
    "   2 - файл данных не читается, 64 - неверные ключи или значения --set,\n"
    "   65 - из данных --import нельзя сделать файл данных,\n"
    "   74 - не записан файл отчета или блока, 128+N - остановлена сигналом N;\n"
    "   для нескольких файлов данных - худший из их кодов.\n"_cp;

// The help and the whole text of the key list, the options and where the
// shipped files are.
std::string HelpText(std::string_view nameAndVersion) {
  std::string help = std::string(nameAndVersion) + " by Vatrusin\n" + std::string(kKeyList) + std::string(kOptionsHelp);
  help += "Файлы: DEFAULT.DAT из текущего каталога загружается при запуске.\n"_cp;
  // An empty directory name drops this line from the help altogether. A found path is converted
  // because the literals around it are CP866, and mixing in UTF-8 bytes would garble a path with
  // Cyrillic letters.
  if (std::string dir = ProgramDataDirectory(); !dir.empty())
    help += std::string("Справка и пример данных (examples/DEFAULT.DAT): "_cp) + Utf8ToCp866(dir) + "\n";
  help += "Подробнее: man veltarok\n"_cp;
  return help;
}

// Reads the names from gProject, so SetProductIdentity must have run first.
std::string NameAndVersion() { return gProject.productName + " " + gProject.productVersion; }

void PrintKeyList() {
  ConsoleWrite(NameAndVersion(), kLightGreen);
  ConsoleWrite(" by Vatrusin\n");
  ConsoleWrite(kKeyList);
}

// What follows a confirmed exit, wherever the user confirmed it.
int LeaveVeltarok() {
  PrinterClose();  // a print command's job ends with the program
  SayFarewell(NameAndVersion());
  return 0;
}
}  // namespace

// Runs after the resets and the data load, so the menu opens on the first item whatever those left
// in the field.
void InitMainMenu() { gProject.mainMenuChoice = 1; }

int RunVeltarok(int argc, char** argv) {
  // Has to come first: the name, the help and the identity built below all take their text from
  // gProject.
  SetProductIdentity(gProject);
  const std::string nameAndVersion = NameAndVersion();
  const std::string help = HelpText(nameAndVersion);
  const ProgramIdentity identity{"veltarok", nameAndVersion, help};
  // Skips the program's own name. A plain start has argc 1, so both ends of the range meet and the
  // list is empty. The views point into argv and copy no text.
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // Without arguments this stays an empty view, which matches none of the slash keys below, so the
  // start goes on to the menu.
  std::string_view first = arguments.empty() ? std::string_view() : arguments.front();
  // Batch work gets the whole argument list and returns its own exit code, without the reset, the
  // default file or the terminal check below.
  if (AsksForBatchWork(first)) return RunBatchWork(arguments, identity);
  // A negative status means the argument was no standard option. Zero is a real result, a
  // successful exit, so the test is for zero or more, not for nonzero.
  if (int status = RunStandardOption(first, identity); status >= 0) return status;

  // These starting values go in before the load, so whatever LoadDefaultDataFile puts in the same
  // fields stands.
  ResetProjectData(gProject);
  gProject.dataFileName.clear();
  gProject.reportBaseName = "Work";
  LoadDefaultDataFile();
  // The second reset must follow the load: with /R the default file is still read, and then its
  // values are replaced by the reset ones. Placed earlier, the load would overwrite them again.
  if (first == "/r" || first == "/R") ResetProjectData(gProject);
  // Answered before RequireTerminal, so the key list can be printed where the menu could not run.
  if (first == "/?") {
    PrintKeyList();
    return 0;
  }
  // Checked before TerminalOpen, so a start without a usable terminal ends with its own exit code
  // and no screen is opened.
  if (!RequireTerminal(identity)) return kExitNoTerminal;

  // Registered before the screen opens, so an exit confirmed away from the main menu also ends the
  // print job and says farewell.
  SetConfirmedExit(LeaveVeltarok);
  TerminalOpen();
  InitMainMenu();
  // Drawn before the menu because it leaves yellow on light cyan set, the colours the menu's
  // normal items take.
  DrawTitleScreen();
  RunVeltarokMainMenu();
  // Reached once the menu's exit item is confirmed; it gives exit code 0.
  return LeaveVeltarok();
}
