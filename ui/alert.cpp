#include "ui/alert.h"

#include "platform/cp866.h"
#include "platform/files.h"
#include "ui/screen.h"

namespace {
// A panel is the text plus five columns; the screen has eighty.
constexpr std::size_t kAlertWidth = 74;
constexpr std::size_t kShownNameLength = 24;
}  // namespace

std::string FileErrorText(std::string_view fileName, int code) {
  std::string name(fileName);
  std::string reason = FileErrorReason(code);
  std::string tail = " (" + std::string("код "_cp) + std::to_string(code) + ")";
  auto compose = [&] { return std::string("ОШИБКА!!! Файл '"_cp) + name + "': " + reason + tail; };
  std::string text = compose();
  if (text.size() > kAlertWidth && name.size() > kShownNameLength) {
    // The end of a long path says most about which file it was.
    name = "..." + name.substr(name.size() - (kShownNameLength - 3));
    text = compose();
  }
  if (text.size() > kAlertWidth) {
    std::size_t keep = text.size() - kAlertWidth;
    reason.resize(reason.size() > keep ? reason.size() - keep : 0);
    text = compose();
  }
  return text.substr(0, kAlertWidth);
}

void ShowFileErrorAlert(std::string_view fileName, int code) { ShowAlert(FileErrorText(fileName, code)); }

void ShowAlert(std::string_view text) {
  ShowBanner(text, 12, kBannerAlert);
  WaitKey(0);
}
