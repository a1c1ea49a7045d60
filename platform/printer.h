// The printer port stand-in. VELTAROK_PRINTER names a device or a file
// (default /dev/lp0), or "|" and a command line that reads the bytes on
// its standard input: words separated by blanks, single or double quotes
// grouping words into one, run without a shell. "lp" or "lp:QUEUE" hands
// the job to the system's print spooler (lp, with -d QUEUE) as UTF-8 text
// with LF line ends and form feeds, without the printer's ESC codes. The printer is opened on
// first use and again after a failure; a print job ends with
// PrinterEndJob.
#pragma once
#include <string>
#include <string_view>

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
