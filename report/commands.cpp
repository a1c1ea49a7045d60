/*
 * Joins the block files of a project into one report text file, and shows or prints such a file.
 * Saving, viewing and printing each ask for a base name first, with the one kept in gProject, and
 * add ".txt" to it; an empty answer ends the command. Saving goes through the block list in order
 * and stops at the first fault. Printing sends the file line by line, then ends the print job, and
 * repeats the whole file for as long as the job fails and the user agrees.
 */
#include "report/commands.h"

#include <string>

#include "blocks/block_list.h"
#include "data/project.h"
#include "platform/cp866.h"
#include "platform/printer.h"
#include "report/errors.h"
#include "ui/alert.h"
#include "ui/file_prompt.h"
#include "ui/lookup.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {
// Copied and printed lines are passed on whole; only an absurd line is cut.
constexpr std::size_t kCopyLineLimit = 65536;

constexpr std::string_view kPrintTitle = "ПЕЧАТЬ ОТЧЕТА НА ПРИНТЕРЕ"_cp;
constexpr std::string_view kNoSuchFile = "ОШИБКА!!! такого файла не существует"_cp;

void ShowNoSuchFile() {
  ShowBanner(kNoSuchFile, 12, kBannerAlert);
  WaitKey(0);
}

void DrawPrintingScreen() {
  DrawFileCommandScreen(kPrintTitle);
  ShowBanner("Идет печать документа..."_cp, 12, kBannerAlert);
}

bool AskRetry(std::string_view question) { return AskYesNo(question, 17, 11, kQuestionFg, kAnswerFg); }
}  // namespace

// The line is read before the end is tested, so even an empty block file passes through one read
// and one write. The result covers the block file only; WriteJoinedReport learns how the report
// fared when it closes it.
FileResult AppendFileToReport(TextFile& report, std::string_view blockFileName) {
  TextFile block;
  FileResult opened = OpenText(block, blockFileName, TextFileMode::Read);
  if (!opened.ok()) return opened;
  std::string line;
  do {
    ReadTextLine(block, line, kCopyLineLimit);
    WriteTextLine(report, line);
  } while (!TextAtEnd(block));
  return CloseText(block);
}

FileFault WriteJoinedReport(std::string_view reportFileName, std::string_view blockFolder, TextFileMode mode) {
  // Replaced: written beside the old report and renamed over it when
  // complete, so a failure leaves an old report of that name as it was.
  TextFile report;
  if (FileResult opened = OpenText(report, reportFileName, mode); !opened.ok()) return FaultOf(reportFileName, opened);
  for (const BlockEntry& block : ReportBlocks()) {
    std::string blockFile = BlockFilePath(block, blockFolder);
    // The fault carries the block's file name, not the report's, so the user is told which file
    // stopped the join.
    if (FileResult copied = AppendFileToReport(report, blockFile); !copied.ok()) return FaultOf(blockFile, copied);
    // Written without a line end, so the form feed stands directly before the first line of the
    // next block.
    if (block.pageBreakAfter) WriteTextRaw(report, "\f");
  }
  return FaultOf(reportFileName, CloseText(report));
}

bool SaveReportAs() {
  std::string name = PromptFileName("СОХРАНЕНИЕ ОТЧЕТА В ФАЙЛ"_cp, "Сохранить данные в файл?          .TXT"_cp, 47,
                                    gProject.reportBaseName, kUndefinedText);
  if (name.empty()) return false;
  if (AlertFileFault(WriteJoinedReport(name + ".txt"))) return false;
  // Kept only after a successful write, so a failed save leaves the earlier name for the next
  // prompt.
  gProject.reportBaseName = name;
  return true;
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
  ShowBanner("Подготовьте принтер и нажмите любую клавишу..."_cp, 12, kBannerAlert);
  WaitKey(0);
  bool goOn = true;
  // A yes enters the loop, which sends the code again; a no skips it and leads straight to the
  // message that nothing was printed.
  if (SetCondensedPrint(true) != 0) goOn = AskRetry("Принтер не готов! Повторить попытку?"_cp);
  DrawFileCommandScreen(kPrintTitle);
  bool printed = false;
  while (goOn) {
    ShowBanner("Идет печать документа..."_cp, 12, kBannerAlert);
    SetCondensedPrint(true);
    bool abandoned = PrintTextFile(fileName);
    SetCondensedPrint(false);
    // Only the end of the job tells whether a print command printed it.
    PrintJobEnd job = PrinterEndJob();
    // Tested after the job has ended, so an abandoned printout also switches condensed print off
    // and closes its job.
    if (abandoned) break;
    if (job.code == 0) {
      printed = true;
      break;
    }
    ShowErrorAlert("Печать не удалась"_cp, job.byCommand ? job.errorLine : FileErrorReason(job.code), job.code);
    // Another try starts from the first line, since PrintTextFile opens the file anew.
    goOn = AskRetry("Принтер не печатает! Повторить попытку?"_cp);
    DrawFileCommandScreen(kPrintTitle);
  }
  if (printed)
    ShowBanner(std::string("Данные благополучно напечатаны из файла '"_cp) + fileName + "'", 12, kBannerPrompt);
  else
    ShowBanner("Данные ненапечатаны или некорректно напечатаны"_cp, 12, kBannerPrompt);
  WaitKey(0);
}

// True means abandoned: the user gave up, or the file failed to open or close, which was already
// shown here, so PrintReport asks nothing more.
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
    ReadTextLine(file, line, kCopyLineLimit);
    // A refused line is sent again for as long as the user asks, so a
    // line is never dropped while printing is reported as done.
    while (PrinterWriteLine(line) != 0) {
      goOn = AskRetry("Принтер не печатает! Повторить попытку?"_cp);
      // Leaves only the inner loop; goOn then ends the outer one, and the file is still closed.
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
