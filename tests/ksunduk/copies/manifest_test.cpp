/*
 * Checks that a file list written as text reads back equal and that a damaged text is refused.
 * Both tests start from Sample, whose names hold bytes that would break a line format if written
 * raw. The first compares through SameLists; the second swaps the first entry's line, cuts the
 * text or changes its heading.
 */
#include "ksunduk/copies/manifest.h"

#include <gtest/gtest.h>

namespace {
FileList Sample() {
  FileList list;
  ListedFile file;
  file.facts.kind = EntryKind::File;
  file.facts.size = 12;
  file.facts.modified[0] = 1735148500;
  file.facts.modified[1] = 5;
  // The set-user-ID bit on top of 0755, so the text must carry more than the nine permission bits.
  file.facts.mode = 04755;
  file.facts.owner = 1000;
  file.facts.group = 100;
  file.checksum = ChecksumOf("hello, world");
  file.group = 3;
  // Names of every kind of byte: each stays one line.
  for (const char* name :
       {"a.pas", "src/two\nlines", "back\\slash", "tab\there", "caf\xc3\xa9", "\x7f\x01", "sp ace/ x "})
    list.files[name] = file;
  list.files["link"] = file;
  list.files["link"].facts.kind = EntryKind::Link;
  list.files["link"].group = 0;
  return list;
}

// The sizes are compared first because the loop watches the end of a alone; with fewer entries in
// b, j would run past its end.
bool SameLists(const FileList& a, const FileList& b) {
  if (a.files.size() != b.files.size()) return false;
  for (auto i = a.files.begin(), j = b.files.begin(); i != a.files.end(); ++i, ++j) {
    if (i->first != j->first || !i->second.facts.SameMetadata(j->second.facts) ||
        i->second.checksum != j->second.checksum || i->second.group != j->second.group)
      return false;
  }
  return true;
}
}  // namespace

TEST(FileList, ReadsBackWhatItWrote) {
  const FileList list = Sample();
  const std::string text = FileListText(list);
  FileList back;
  ASSERT_TRUE(ReadFileListText(text, back));
  EXPECT_TRUE(SameLists(list, back));
  // Two lines go beside the entries, the heading and the closing count. Sample has eight entries,
  // so ten line ends; a raw newline in a name would make it eleven.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(list.files.size()) + 2);
  ASSERT_TRUE(ReadFileListText(FileListText(FileList{}), back));
  EXPECT_TRUE(back.files.empty());
}

TEST(FileList, ADamagedListIsNoList) {
  const std::string text = FileListText(Sample());
  // Marks the first entry's line: second is where it starts, third where the next one does. The
  // piece between them keeps its newline.
  const std::size_t second = text.find('\n') + 1;
  const std::size_t third = text.find('\n', second) + 1;
  const std::string line = text.substr(second, third - second);
  // Puts other text in place of the first entry and leaves heading, remaining entries and count as
  // they were, so each case has one fault.
  auto with = [&](const std::string& other) { return text.substr(0, second) + other + text.substr(third); };
  const std::string cases[] = {
      text.substr(0, text.size() - 1),                                      // cut in its last line
      text.substr(0, third),                                                // cut after an entry
      with(""),                                                             // an entry gone: the count says so
      with(line + line),                                                    // a path twice
      with("X" + line.substr(1)),                                           // no such kind
      with(line.substr(0, 40) + "\n"),                                      // cut in the line
      with("F 9999 0 0 1 1.0 " + std::string(32, '0') + " 0 x\n"),          // no mode
      with("F 644 0 0 -1 1.0 " + std::string(32, '0') + " 0 x\n"),          // no size
      with("F 644 0 0 1 1.1000000000 " + std::string(32, '0') + " 0 x\n"),  // no time
      with("F 644 0 0 1 1.0 " + std::string(32, 'g') + " 0 x\n"),           // no checksum
      with("F 644 0 0 1 1.0 " + std::string(32, '0') + " 0 bad\\9\n"),      // no escape
      with("F 644 0 0 1 1.0 " + std::string(32, '0') + " 0 \n"),            // no path
      "other heading" + text.substr(text.find('\n')),
  };
  for (const std::string& damaged : cases) {
    FileList list;
    EXPECT_FALSE(ReadFileListText(damaged, list)) << damaged;
  }
}
