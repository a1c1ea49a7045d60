/*
 * Builds error messages and shows them in a banner panel that stays until a key is pressed. File
 * errors become one line fitted into kAlertWidth, giving up first the start of the name and then
 * the end of the reason. Other errors are wrapped into lines for the caller to show.
 */
#include "ui/alert.h"

#include <algorithm>

#include "platform/dos/cp866.h"
#include "platform/dos/wrap.h"
#include "ui/screen.h"

namespace {
constexpr std::size_t kShownNameLength = 24;
constexpr std::size_t kMostErrorLines = 3;

std::string ErrorHead(std::string_view what, std::string_view reason) {
  std::string head = std::string("ОШИБКА!!! "_cp) + std::string(what);
  if (!reason.empty()) head += ": ";
  return head;
}

// " (код N)"; a no-break space keeps the number with its word.
std::string ErrorTail(int code, char space = ' ') {
  return " (" + std::string("код"_cp) + space + std::to_string(code) + ")";
}

std::string ErrorText(std::string_view what, std::string_view reason, int code) {
  std::string head = ErrorHead(what, reason);
  std::string tail = ErrorTail(code);
  // The min keeps the unsigned subtraction from wrapping when head and tail alone are too wide;
  // room is then 0 and the final cut shortens the tail.
  std::size_t room = kAlertWidth - std::min(kAlertWidth, head.size() + tail.size());
  return (head + std::string(reason.substr(0, room)) + tail).substr(0, kAlertWidth);
}
}  // namespace

void ShowAlert(std::string_view text) {
  ShowBanner(text, 12, kBannerAlert);
  WaitKey();
}

void ShowAlertLines(std::span<const std::string> lines) {
  ShowBannerLines(lines, 12, kBannerAlert);
  WaitKey();
}

std::string NameInRoom(std::string_view name, std::size_t room) {
  if (name.size() <= room) return std::string(name);
  // The dots would leave no room for the name itself, so just its end is kept.
  if (room <= 3) return std::string(name.substr(name.size() - room));
  return "..." + std::string(name.substr(name.size() - (room - 3)));
}

std::string FileErrorText(std::string_view fileName, int code) {
  std::string name(fileName);
  std::string reason = FileErrorReason(code);
  auto what = [&] { return std::string("Файл '"_cp) + name + "'"; };
  // The 2 is the ": " that an empty reason leaves out. With code 2, a name cut to 24 makes a head
  // of 43 and a tail of 8, leaving 23 characters for the reason.
  std::size_t uncut = ErrorText(what(), "", code).size() + 2 + reason.size();
  if (uncut > kAlertWidth) name = NameInRoom(name, kShownNameLength);
  return ErrorText(what(), reason, code);
}

void ShowFileErrorAlert(std::string_view fileName, int code) { ShowAlert(FileErrorText(fileName, code)); }

bool AlertFileFault(const FileFault& fault) {
  if (fault.ok()) return false;
  ShowFileErrorAlert(fault.fileName, fault.code);
  return true;
}

std::vector<std::string> ErrorLines(std::string_view what, std::string_view reason, int code) {
  std::string text = ErrorHead(what, reason) + std::string(reason) + ErrorTail(code, kNoBreakSpace);
  std::vector<std::string> lines = WrapAtBlanks(text, kAlertWidth);
  if (lines.size() > kMostErrorLines) {
    // Cut where the last line ends, the number kept.
    lines.resize(kMostErrorLines);
    std::string tail = ErrorTail(code);
    // For a one-digit code the tail is 8, so 63 characters, the dots and the tail fill exactly 74.
    lines.back() = lines.back().substr(0, kAlertWidth - tail.size() - 3) + "..." + tail;
  }
  return lines;
}
