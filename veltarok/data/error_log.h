// The messages of one calculation run, in the order they were added: the
// screens keep one in the project record, a calculation is given the one
// it writes to.
#pragma once
#include <string>
#include <string_view>

#include "platform/dos/types.h"

inline constexpr int kErrorCapacity = 100;

struct ErrorLog {
  RecordTable<std::string, kErrorCapacity> errorMessages;
  Real errorCount = 0;
  bool operator==(const ErrorLog&) const = default;
};

// Appends a message; beyond the log's 100 entries it is dropped and the
// count stays at 100.
void AddError(ErrorLog& log, std::string_view message);
// The count set to 0: the old texts stay, overwritten from entry 1 on.
void ClearErrorLog(ErrorLog& log);
// Entries 1..n of the log, n being errorCount rounded to a whole number.
int ErrorCountRounded(const ErrorLog& log);
