// The alert for a failed file operation: names the file, the system's
// reason and the error number, and waits for a key. The caller abandons
// its command and redraws its screen.
#pragma once
#include <string>
#include <string_view>

void ShowFileErrorAlert(std::string_view fileName, int code);
// An alert panel with the text at row 12, waiting for a key.
void ShowAlert(std::string_view text);
// The one-line text of that alert, at most 74 characters so that its
// panel fits on the screen.
std::string FileErrorText(std::string_view fileName, int code);
