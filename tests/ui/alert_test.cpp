/*
 * Checks the one-line text that reports a failed file operation: the file's name, the reason in
 * words and the error number in brackets. FileErrorText returns CP866, so the results are
 * converted to UTF-8 before they are compared with the Russian literals.
 */
#include "ui/alert.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos/cp866.h"

TEST(FileErrorAlert, TheCommonReasonsAreRussianAndKeepTheirNumber) {
  struct Case {
    int code;
    const char* reason;
  };
  const Case cases[] = {
      {ENOENT, "нет такого файла или каталога"},
      {EACCES, "доступ запрещен"},
      {EPERM, "доступ запрещен"},
      {EROFS, "диск защищен от записи"},
      {ENOSPC, "нет места на диске"},
      {EDQUOT, "превышена дисковая квота"},
      {EISDIR, "это каталог"},
      {ENOTDIR, "часть пути не является каталогом"},
      {ENAMETOOLONG, "слишком длинное имя"},
      {EIO, "ошибка ввода-вывода"},
      {EBUSY, "файл занят"},
      {ETXTBSY, "файл занят"},
      {EMLINK, "слишком много ссылок"},
      {ELOOP, "слишком много ссылок"},
      {EMFILE, "слишком много открытых файлов"},
      {ENFILE, "слишком много открытых файлов"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Cp866ToUtf8(FileErrorText("a/b.dat", c.code)),
              std::string("ОШИБКА!!! Файл 'a/b.dat': ") + c.reason + " (код " + std::to_string(c.code) + ")");
  }
  // Rarer codes keep the system's words.
  EXPECT_EQ(
      Cp866ToUtf8(FileErrorText("a/b.dat", EINVAL)),
      std::string("ОШИБКА!!! Файл 'a/b.dat': ") + std::strerror(EINVAL) + " (код " + std::to_string(EINVAL) + ")");
}

TEST(FileErrorAlert, NamesFileReasonAndNumberWithinThePanel) {
  std::string text = Cp866ToUtf8(FileErrorText("temp.dat", 13));
  EXPECT_EQ(0u, text.find("ОШИБКА!!! Файл 'temp.dat': "));
  EXPECT_NE(text.find("(код 13)"), std::string::npos) << text;

  std::string longName = std::string(200, 'd') + "/report.txt";
  std::string cut = FileErrorText(longName, 2);
  // The limit counts CP866 bytes, which are columns on the screen; the same text in UTF-8 would be
  // longer.
  EXPECT_LE(cut.size(), 74u);
  // A long path loses characters before its end, so the file's own name survives together with the
  // closing quote.
  EXPECT_NE(cut.find("ddd/report.txt'"), std::string::npos) << Cp866ToUtf8(cut);
  // Only the ASCII tail is looked for, because cut is still CP866 and the Russian word in this
  // source is UTF-8.
  EXPECT_NE(cut.find("2)"), std::string::npos);
}
