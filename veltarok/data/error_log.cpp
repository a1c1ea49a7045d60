/*
 * Appends messages to a bounded log whose count is a Real, rounded before each use.
 */
#include "veltarok/data/error_log.h"

#include <cmath>

int ErrorCountRounded(const ErrorLog& log) {
  Real n = std::round(log.errorCount);
  // Written as a negation so that a NaN count gives 0 too.
  if (!(n > 0)) return 0;
  return n > kErrorCapacity ? kErrorCapacity : static_cast<int>(n);
}

void AddError(ErrorLog& log, std::string_view message) {
  if (ErrorCountRounded(log) >= kErrorCapacity) return;
  log.errorCount += 1.0;
  log.errorMessages[ErrorCountRounded(log)] = std::string(message.substr(0, 255));
}

void ClearErrorLog(ErrorLog& log) { log.errorCount = 0; }
