/*
 * Returns to the start folder by handle; gKSunduk.startDirectory serves only to name it in the
 * alert.
 */
#include "ksunduk/screens/start_folder.h"

#include "ksunduk/copies/description.h"
#include "platform/system/dirs.h"
#include "ui/alert.h"

FileResult BackToStartFolder() {
  FileResult r = ChangeDirectory(gKSunduk.startFolder);
  if (!r.ok()) ShowFileErrorAlert(gKSunduk.startDirectory, r.code);
  return r;
}
