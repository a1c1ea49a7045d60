// The alert for a failed operation: names what failed, the reason and the
// error number, and waits for a key. The caller abandons its command and
// redraws its screen.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/files.h"

// The widest line of an alert panel: the panel is the text plus five
// columns, and the screen has eighty.
inline constexpr std::size_t kAlertWidth = 74;

// An alert panel with the text at row 12, waiting for a key.
void ShowAlert(std::string_view text);
// An alert panel of several lines (each at most kAlertWidth) about row 12,
// left-aligned in it, waiting for a key.
void ShowAlertLines(std::span<const std::string> lines);
void ShowFileErrorAlert(std::string_view fileName, int code);
// The file alert of a failed operation; false, and nothing shown, when it
// did not fail.
bool AlertFileFault(const FileFault& fault);
// The one-line text of that alert, at most kAlertWidth characters so that
// its panel fits on the screen.
std::string FileErrorText(std::string_view fileName, int code);
// The lines of the same alert for what is not a file: "ОШИБКА!!! " + what,
// ": " and the reason when there is one, and the number, wrapped at blanks
// over up to three lines; the reason is cut only where it would need more.
std::vector<std::string> ErrorLines(std::string_view what, std::string_view reason, int code);
// A name in room characters: whole, or "..." and its end, which says most
// about which file or printer it was.
std::string NameInRoom(std::string_view name, std::size_t room);
