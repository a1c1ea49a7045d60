#include "ui/alert.h"

#include <algorithm>

#include "platform/cp866.h"
#include "ui/screen.h"

namespace {
// A panel is the text plus five columns; the screen has eighty.
constexpr std::size_t kAlertWidth = 74;
constexpr std::size_t kShownNameLength = 24;

std::string ErrorText(std::string_view what, std::string_view reason, int code) {
  std::string head = std::string("ОШИБКА!!! "_cp) + std::string(what);
  if (!reason.empty()) head += ": ";
  std::string tail = " (" + std::string("код "_cp) + std::to_string(code) + ")";
  std::size_t room = kAlertWidth - std::min(kAlertWidth, head.size() + tail.size());
  return (head + std::string(reason.substr(0, room)) + tail).substr(0, kAlertWidth);
}

}  // namespace

void ShowAlert(std::string_view text) {
  ShowBanner(text, 12, kBannerAlert);
  WaitKey(0);
}

std::string FileErrorText(std::string_view fileName, int code) {
  std::string name(fileName);
  std::string reason = FileErrorReason(code);
  auto what = [&] { return std::string("Файл '"_cp) + name + "'"; };
  std::size_t uncut = ErrorText(what(), "", code).size() + 2 + reason.size();
  if (uncut > kAlertWidth && name.size() > kShownNameLength) {
    // The end of a long path says most about which file it was.
    name = "..." + name.substr(name.size() - (kShownNameLength - 3));
  }
  return ErrorText(what(), reason, code);
}

void ShowFileErrorAlert(std::string_view fileName, int code) { ShowAlert(FileErrorText(fileName, code)); }

bool AlertFileFault(const FileFault& fault) {
  if (fault.ok()) return false;
  ShowFileErrorAlert(fault.fileName, fault.code);
  return true;
}

void ShowErrorAlert(std::string_view what, std::string_view reason, int code) {
  ShowAlert(ErrorText(what, reason, code));
}
