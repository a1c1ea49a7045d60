// The printer port stand-in. VELTAROK_PRINTER names a device or a file, or
// "|" and a command line that reads the bytes on its standard input: words
// separated by blanks, single or double quotes grouping words into one,
// run without a shell. "lp" or "lp:QUEUE" hands the job to the system's
// print spooler (lp, with -d QUEUE) as UTF-8 text with LF line ends and
// form feeds, without the printer's ESC codes, its pitch and margins
// chosen so that each page fits one sheet; VELTAROK_LP_OPTIONS adds lp
// options (words as in a command line). Without VELTAROK_PRINTER the
// printer is /dev/lp0, or the spooler's default destination where there
// is no /dev/lp0 but lp is installed. The printer is opened on first use
// and again after a failure; a print job ends with PrinterEndJob.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Sends the bytes; 0 on success, otherwise the system's error number.
// After an error the printer is closed, so the next write reopens it. A
// print command that stops reading is not an error here: the rest of its
// job is dropped and its exit status tells at the end of the job.
int PrinterWrite(std::string_view bytes);
// The bytes followed by the printer's line end, CR LF.
int PrinterWriteLine(std::string_view line);

struct PrintJobEnd {
  // 0: printed. Otherwise an error number of the device or file, or the
  // print command's exit status (128 + the signal that ended it).
  int code = 0;
  bool byCommand = false;
  // CP866: the first line the command wrote to its error output.
  std::string errorLine;
};
// Ends the job: a print command gets the end of its input and is waited
// for, a device or file is closed.
PrintJobEnd PrinterEndJob();
// Closes the printer, waiting for a print command, whatever its outcome.
void PrinterClose();

// The pages of the jobs that follow: their widest line and the most line
// ends a page holds before its form feed. The spooler is given the
// character and line pitch that fit such a page on one sheet of its paper
// with no line wrapped; a device, a file or a command gets the bytes as
// they are.
struct PrintPages {
  int columns = 0;
  int lines = 0;
};
void PrinterSetPages(PrintPages pages);

// A sheet in points (1/72 inch), rounded down.
struct Paper {
  std::string name;
  double width = 0;
  double height = 0;
};
// The paper a spooler job is printed on: the last media= (or PageSize=)
// that names a size in the -o options among the lp option words, else the
// one in the queue's defaults as lpoptions prints them (name=value ...),
// else A4.
Paper SpoolerPaper(const std::vector<std::string>& lpOptionWords, std::string_view queueDefaults);

// Where a print goes, for the alert of a failed one.
enum class PrinterKind { Path, Command, Spooler };
struct PrinterChoice {
  PrinterKind kind = PrinterKind::Path;
  // The path, the command line, or the queue (empty: the spooler's
  // default destination); as the setting has it.
  std::string target;
  bool bySetting = false;  // VELTAROK_PRINTER chose it, not the default
};
PrinterChoice ChosenPrinter();
