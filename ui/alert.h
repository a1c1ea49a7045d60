// The alert for a failed operation: names what failed, the reason and the
// error number, and waits for a key. The caller abandons its command and
// redraws its screen.
#pragma once
#include <string>
#include <string_view>

#include "platform/files.h"

// An alert panel with the text at row 12, waiting for a key.
void ShowAlert(std::string_view text);
void ShowFileErrorAlert(std::string_view fileName, int code);
// The file alert of a failed operation; false, and nothing shown, when it
// did not fail.
bool AlertFileFault(const FileFault& fault);
// The one-line text of that alert, at most 74 characters so that its
// panel fits on the screen.
std::string FileErrorText(std::string_view fileName, int code);
// The same alert for what is not a file: "ОШИБКА!!! " + what, ": " and
// the reason when there is one, and the number; the reason is cut where
// the text would not fit.
void ShowErrorAlert(std::string_view what, std::string_view reason, int code);
