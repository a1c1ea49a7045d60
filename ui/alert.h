// The alert for a failed file operation: names the file, the system's
// reason and the error number, and waits for a key.
#pragma once
#include <string_view>

void ShowFileErrorAlert(std::string_view fileName, int code);
