/*
 * Prepares the global gProject for block tests and turns what a block leaves behind, file bytes
 * and error log, into UTF-8 for comparison. Expected text goes the other way through DosText, so
 * whole files can be compared byte for byte.
 */
#include "tests/veltarok/blockfile.h"

#include "platform/dos/cp866.h"
#include "tests/support/keyscript.h"
#include "veltarok/data/project.h"

BlockFileTest::BlockFileTest() {
  gProject = ProjectData{};
  SetProductIdentity(gProject);
  ResetProjectData(gProject);
  ScriptReset();
}

void SetSection1Example() {
  gProject.daysInYear = 365;
  gProject.holidays = 10;
  gProject.maintenanceHoursPerMonth = 20;
  gProject.hourlyOutput = 12.5;
  gProject.hourlyOreThroughput = 100;
  gProject.mineralContent = 2.5;
  gProject.productPrice = 1000;
}

std::string FileBytes(std::string_view path) { return ScratchDir::Get(std::string(path)); }

std::vector<std::string> FileLines(std::string_view path) {
  const std::string bytes = FileBytes(path);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Cuts at CR LF pairs, so a lone LF stays inside its line. "a\r\n" gives one line, not a second
  // empty one, since start then equals the size.
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(Cp866ToUtf8(bytes.substr(start, end - start)));
  // A last line without its CR LF still shows, so that a test sees it.
  if (start < bytes.size()) lines.push_back(Cp866ToUtf8(bytes.substr(start)));
  return lines;
}

std::string FileLine(std::string_view path, int number) {
  std::vector<std::string> lines = FileLines(path);
  if (number < 1 || number > static_cast<int>(lines.size())) return {};
  return lines[static_cast<std::size_t>(number - 1)];
}

std::string DosText(std::string_view utf8) {
  std::string out;
  for (char c : Utf8ToCp866(utf8)) {
    // Puts CR before each LF, so the input must not contain CR LF already: that would give CR CR
    // LF.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::vector<std::string> LoggedMessages() {
  std::vector<std::string> messages;
  for (int i = 1; i <= ErrorCountRounded(gProject.errorLog); ++i)
    messages.push_back(Cp866ToUtf8(gProject.errorLog.errorMessages[i]));
  return messages;
}
