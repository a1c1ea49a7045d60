#include "veltarok/shell/report_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos/cp866.h"
#include "platform/system/lookup.h"
#include "platform/system/printer.h"
#include "ui/alert.h"
#include "ui/file_prompt.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/viewer.h"
#include "veltarok/blocks/block_list.h"
#include "veltarok/data/project.h"
#include "veltarok/report/errors.h"
#include "veltarok/report/full_report.h"
#include "veltarok/report/joined_report.h"

namespace {
constexpr std::string_view kPrintTitle = "ПЕЧАТЬ ОТЧЕТА НА ПРИНТЕРЕ"_cp;
constexpr std::string_view kPrintFailed = "Печать не удалась"_cp;
constexpr std::string_view kNotPrinting = "Принтер не печатает! Повторить попытку?"_cp;
constexpr std::string_view kNoSuchFile = "ОШИБКА!!! такого файла не существует"_cp;

void ShowNoSuchFile() {
  ShowBanner(kNoSuchFile, 12, kBannerAlert);
  WaitKey();
}

void DrawPrintingScreen() {
  DrawFileCommandScreen(kPrintTitle);
  ShowBanner("Идет печать документа..."_cp, 12, kBannerAlert);
}

bool AskRetry(std::string_view question) { return AskYesNo(question, 17, 11, kQuestionFg, kAnswerFg); }

// The printer a print tried and the setting that chooses it, for its
// alert.
std::vector<std::string> PrinterLines() {
  PrinterChoice printer = ChosenPrinter();
  std::string target = Utf8ToCp866Shown(printer.target);
  for (char& c : target)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  std::string kind;
  switch (printer.kind) {
    case PrinterKind::Path: kind = "Принтер: "_cp; break;
    case PrinterKind::Command: kind = "Принтер: команда "_cp; break;
    case PrinterKind::Spooler:
      kind = "Принтер: очередь CUPS "_cp;
      if (target.empty()) target = "по умолчанию"_cp;
      break;
  }
  return {kind + NameInRoom(target, kAlertWidth - kind.size()),
          std::string(printer.bySetting ? "Его задает переменная VELTAROK_PRINTER"_cp
                                        : "По умолчанию: переменная VELTAROK_PRINTER не задана"_cp)};
}

// The alert of a failed print names the printer; the retry question
// follows on the print screen.
bool AskRetryAfter(std::string_view what, std::string_view reason, int code, std::string_view question) {
  std::vector<std::string> lines = ErrorLines(what, reason, code);
  for (std::string& line : PrinterLines()) lines.push_back(line);
  ShowAlertLines(lines);
  DrawFileCommandScreen(kPrintTitle);
  return AskRetry(question);
}

// The report's widest line and the most line ends a page holds before its
// form feed, as the printer will be sent them.
PrintPages MeasurePages(std::string_view fileName) {
  PrintPages pages;
  TextFile file;
  if (!OpenText(file, fileName, TextFileMode::Read).ok()) return pages;
  std::string line;
  int pageLines = 0;
  do {
    ReadTextLine(file, line, kReportLineLimit);
    int column = 0;
    for (char c : line) {
      if (c == '\f') {
        pages.lines = std::max(pages.lines, pageLines);
        pageLines = 0;
        column = 0;
      } else if (c == '\t' || static_cast<unsigned char>(c) >= 32) {
        // A tab reaches the next eighth column, as text printers have it.
        column = c == '\t' ? (column / 8 + 1) * 8 : column + 1;
        pages.columns = std::max(pages.columns, column);
      }
    }
    ++pageLines;
  } while (!TextAtEnd(file));
  pages.lines = std::max(pages.lines, pageLines);
  CloseText(file);
  return pages;
}
}  // namespace

bool SaveReportAs() {
  std::string name = PromptFileName("СОХРАНЕНИЕ ОТЧЕТА В ФАЙЛ"_cp, "Сохранить данные в файл?          .TXT"_cp, 47,
                                    gProject.reportBaseName, kUndefinedText);
  if (name.empty()) return false;
  if (AlertFileFault(WriteJoinedReport(name + ".txt"))) return false;
  gProject.reportBaseName = name;
  return true;
}

void CreateFullReport() {
  if (AlertFileFault(RunAllBlocks(gProject, gProject.errorLog).fault)) return;
  // A cancelled name prompt writes no report, so there is none to add
  // the errors to or to show: an older file of that name stays untouched.
  if (!SaveReportAs()) return;
  std::string report = gProject.reportBaseName + ".txt";
  if (AlertFileFault(AppendErrorReport(report, gProject.errorLog))) return;
  ShowInViewer(report);
}

void ViewReport() {
  std::string name = PromptFileName("ПРОСМОТР ОТЧЕТА НА ЭКРАНЕ"_cp, "Просмотр из файла?          .TXT"_cp, 44,
                                    gProject.reportBaseName, kUndefinedText);
  if (name.empty()) return;
  std::string fileName = name + ".txt";
  if (NamedFileExists(fileName))
    ShowInViewer(fileName);
  else
    ShowNoSuchFile();
}

void PrintReport() {
  std::string name =
      PromptFileName(kPrintTitle, "Печатать из файла?          .TXT"_cp, 44, gProject.reportBaseName, kUndefinedText);
  if (name.empty()) return;
  std::string fileName = name + ".txt";
  if (!NamedFileExists(fileName)) {
    ShowNoSuchFile();
    return;
  }
  PrinterSetPages(MeasurePages(fileName));
  ShowBanner("Подготовьте принтер и нажмите любую клавишу..."_cp, 12, kBannerAlert);
  WaitKey();
  bool goOn = true;
  if (int code = SetCondensedPrint(true); code != 0)
    goOn = AskRetryAfter("Принтер не готов"_cp, FileErrorReason(code), code, "Принтер не готов! Повторить попытку?"_cp);
  DrawFileCommandScreen(kPrintTitle);
  bool printed = false;
  while (goOn) {
    ShowBanner("Идет печать документа..."_cp, 12, kBannerAlert);
    SetCondensedPrint(true);
    bool abandoned = PrintTextFile(fileName);
    SetCondensedPrint(false);
    // Only the end of the job tells whether a print command printed it.
    PrintJobEnd job = PrinterEndJob();
    if (abandoned) break;
    if (job.code == 0) {
      printed = true;
      break;
    }
    goOn =
        AskRetryAfter(kPrintFailed, job.byCommand ? job.errorLine : FileErrorReason(job.code), job.code, kNotPrinting);
    DrawFileCommandScreen(kPrintTitle);
  }
  if (printed)
    ShowBanner(std::string("Данные благополучно напечатаны из файла '"_cp) + fileName + "'", 12, kBannerPrompt);
  else
    ShowBanner("Данные ненапечатаны или некорректно напечатаны"_cp, 12, kBannerPrompt);
  WaitKey();
}

bool PrintTextFile(std::string_view fileName) {
  TextFile file;
  FileResult result = OpenText(file, fileName, TextFileMode::Read);
  if (!result.ok()) {
    ShowFileErrorAlert(fileName, result.code);
    return true;
  }
  bool goOn = true;
  std::string line;
  do {
    ReadTextLine(file, line, kReportLineLimit);
    // A refused line is sent again for as long as the user asks, so a
    // line is never dropped while printing is reported as done.
    while (int code = PrinterWriteLine(line)) {
      goOn = AskRetryAfter(kPrintFailed, FileErrorReason(code), code, kNotPrinting);
      if (!goOn) break;
      DrawPrintingScreen();
    }
  } while (goOn && !TextAtEnd(file));
  result = CloseText(file);
  if (!result.ok()) {
    ShowFileErrorAlert(fileName, result.code);
    return true;
  }
  return !goOn;
}

int16 SetCondensedPrint(bool on) {
  int code = PrinterWrite(on ? "\x1B\x0F" : "\x1B\x12");
  return static_cast<int16>(code);
}
