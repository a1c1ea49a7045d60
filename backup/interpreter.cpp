#include "backup/interpreter.h"

#include <vector>

#include "platform/cp866.h"
#include "platform/dirs.h"
#include "platform/fsops.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace {
// The status of a command that failed for a reason of its own; failed
// file operations pass on the system's error number instead.
constexpr int kFailed = 1;

void Say(std::string_view line) {
  ScreenWrite(line);
  ScreenWrite("\r\n");
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(Cp866Upper(static_cast<unsigned char>(c)));
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct CommandLine {
  std::string name;                // upper case
  std::string rest;                // the text after the name, leading blanks skipped
  std::vector<std::string> words;  // the arguments
  std::vector<std::string> switches;  // upper case, with their "/"
};

// Words are separated by blanks; double quotes group blanks into a word
// and are dropped. Only a word beginning with an unquoted "/" is a switch.
CommandLine Parse(std::string_view text) {
  CommandLine cmd;
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  std::size_t start = i;
  while (i < text.size() && !IsBlank(text[i]) && text[i] != '"') ++i;
  cmd.name = Upper(text.substr(start, i - start));
  // "cd.." and "cd\" are one word on DOS as well.
  if (cmd.name.size() > 2 && cmd.name.starts_with("CD") &&
      (cmd.name[2] == '.' || cmd.name[2] == '\\' || cmd.name[2] == '/')) {
    i = start + 2;
    cmd.name = "CD";
  }
  while (i < text.size() && IsBlank(text[i])) ++i;
  cmd.rest = std::string(text.substr(i));
  while (i < text.size()) {
    bool isSwitch = text[i] == '/';
    bool quoted = false;
    std::string word;
    for (; i < text.size() && (quoted || !IsBlank(text[i])); ++i) {
      if (text[i] == '"')
        quoted = !quoted;
      else
        word += text[i];
    }
    if (isSwitch)
      cmd.switches.push_back(Upper(word));
    else
      cmd.words.push_back(word);
    while (i < text.size() && IsBlank(text[i])) ++i;
  }
  return cmd;
}

// The folder part of a path with its final slash ("" when there is none).
std::string FolderOf(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string LastPart(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Join(std::string_view folder, std::string_view name) {
  if (folder.empty() || folder.back() == '/') return std::string(folder) + std::string(name);
  return std::string(folder) + "/" + std::string(name);
}

std::string Reason(int code) { return FileErrorReason(code); }

// The plain files a source or a del target stands for. A directory stands
// for the files in it.
struct Selection {
  std::string folder;  // as it prefixes the names, "" or ending in "/"
  std::vector<std::string> names;
  bool wholeDirectory = false;
  int error = 0;
};

Selection SelectFiles(std::string_view typed) {
  Selection sel;
  std::string path = RealSpelling(SlashPath(typed));
  std::string mask = path;
  if (!HasWildcards(path) && IsDirectory(path)) {
    mask = Join(path, "*.*");
    sel.wholeDirectory = true;
  } else if (LastPart(path) == "*.*") {
    sel.wholeDirectory = true;
  }
  sel.folder = FolderOf(mask);
  std::vector<DirEntry> entries;
  if (FileResult r = FindEntries(mask, entries); !r.ok()) {
    sel.error = r.code;
    return sel;
  }
  for (const DirEntry& e : entries)
    if (!e.isDirectory) sel.names.push_back(e.name);
  return sel;
}

// DOS asked once before it emptied a whole directory.
bool ConfirmDeleteAll() {
  Say("All files in directory will be deleted!");
  ScreenWrite("Are you sure (Y/N)?");
  for (;;) {
    int key = ReadKey();
    if (key == 0) {
      ReadKey();
      continue;
    }
    unsigned char up = Cp866Upper(static_cast<unsigned char>(key));
    if (up == 'Y' || up == 'N') {
      char echo = static_cast<char>(key);
      ScreenWrite(std::string_view(&echo, 1));
      Say("");
      return up == 'Y';
    }
    if (key == 27) {
      Say("");
      return false;
    }
  }
}

int RunEcho(const CommandLine& cmd) {
  std::string word = Upper(cmd.rest);
  if (cmd.rest.empty())
    Say("ECHO is on");
  else if (word != "OFF" && word != "ON")
    Say(cmd.rest);
  return 0;
}

int RunMd(const CommandLine& cmd) {
  if (cmd.words.empty()) {
    Say("Required parameter missing");
    return kFailed;
  }
  std::string path = RealSpelling(SlashPath(cmd.words[0]));
  if (HasWildcards(path)) {
    // DOS names hold no wildcards; such a directory could never be named
    // again by the commands that follow.
    Say("Unable to create directory - " + std::string(cmd.words[0]));
    return kFailed;
  }
  if (IsDirectory(path)) return 0;
  FileResult r = MakeDirectory(path);
  if (r.ok() || IsDirectory(path)) return 0;
  Say("Unable to create directory - " + std::string(cmd.words[0]) + ": " + Reason(r.code));
  return r.code ? r.code : kFailed;
}

int RunCd(const CommandLine& cmd) {
  if (cmd.words.empty()) {
    Say(CurrentDirectory());
    return 0;
  }
  FileResult r = ChangeDirectory(RealSpelling(SlashPath(cmd.words[0])));
  if (r.ok()) return 0;
  Say("Invalid directory");
  return r.code ? r.code : kFailed;
}

int RunDel(const CommandLine& cmd) {
  if (cmd.words.empty()) {
    Say("Required parameter missing");
    return kFailed;
  }
  Selection sel = SelectFiles(cmd.words[0]);
  if (sel.names.empty()) {
    Say("File not found");
    return sel.error ? sel.error : kFailed;
  }
  if (sel.wholeDirectory && !ConfirmDeleteAll()) return 0;
  int status = 0;
  for (const std::string& name : sel.names) {
    FileResult r = DeletePlainFile(sel.folder + name);
    if (!r.ok()) {
      Say("Access denied - " + name + ": " + Reason(r.code));
      status = r.code;
    }
  }
  return status;
}

int RunCopy(const CommandLine& cmd) {
  for (const std::string& s : cmd.switches) {
    if (s != "/Y" && s != "/-Y" && s != "/V" && s != "/A" && s != "/B") {
      Say("Invalid switch - " + s);
      return kFailed;
    }
  }
  if (cmd.words.empty()) {
    Say("Required parameter missing");
    return kFailed;
  }
  if (cmd.words.size() > 2) {
    Say("Too many parameters - " + cmd.words[2]);
    return kFailed;
  }
  Selection sel = SelectFiles(cmd.words[0]);
  if (sel.names.empty()) {
    Say("File not found - " + cmd.words[0]);
    Say("        0 file(s) copied");
    return sel.error ? sel.error : kFailed;
  }
  std::string target = RealSpelling(SlashPath(cmd.words.size() > 1 ? std::string_view(cmd.words[1]) : "."));
  bool intoFolder = IsDirectory(target);
  if (!intoFolder && (sel.names.size() > 1 || HasWildcards(target))) {
    // DOS would join the files into one; nothing here wants that.
    Say("Cannot copy several files into one file - " + cmd.words[1]);
    Say("        0 file(s) copied");
    return kFailed;
  }
  // The names as they were typed, for the log.
  std::string shownFolder = FolderOf(cmd.words[0]);
  if (sel.wholeDirectory && !HasWildcards(cmd.words[0])) shownFolder = Join(cmd.words[0], "");
  int copied = 0, status = 0;
  for (const std::string& name : sel.names) {
    std::string source = sel.folder + name;
    std::string destination = intoFolder ? Join(target, name) : target;
    Say(shownFolder + name);
    if (SameFile(source, destination)) {
      Say("File cannot be copied onto itself");
      status = kFailed;
      continue;
    }
    FileResult r = CopyPlainFile(source, destination);
    if (!r.ok()) {
      Say("Unable to create destination - " + Reason(r.code));
      status = r.code;
      continue;
    }
    ++copied;
  }
  Say("        " + std::to_string(copied) + " file(s) copied");
  return status;
}
}  // namespace

std::string CommandArgument(std::string_view text) {
  bool plain = !text.empty() && text.front() != '/';
  for (char c : text)
    if (IsBlank(c) || c == '"') plain = false;
  if (plain) return std::string(text);
  // A quote inside a name cannot be spelled; it is left out.
  std::string out = "\"";
  for (char c : text)
    if (c != '"') out += c;
  return out + "\"";
}

std::string RealSpelling(std::string_view path) {
  std::string out;
  std::size_t i = 0;
  bool first = true;
  while (i <= path.size()) {
    std::size_t slash = path.find('/', i);
    if (slash == std::string_view::npos) slash = path.size();
    std::string part(path.substr(i, slash - i));
    std::string candidate = first ? part : out + "/" + part;
    if (!part.empty() && part != "." && part != "..") {
      std::string native = ResolvePath(candidate);
      std::string spelled = Utf8ToCp866(native);
      if (Cp866ToUtf8(spelled) == native) candidate = spelled;
    }
    out = candidate;
    first = false;
    i = slash + 1;
  }
  return out;
}

int RunCommand(std::string_view commandLine) {
  CommandLine cmd = Parse(commandLine);
  if (cmd.name.empty()) return 0;
  if (cmd.name == "ECHO") return RunEcho(cmd);
  if (cmd.name == "MD" || cmd.name == "MKDIR") return RunMd(cmd);
  if (cmd.name == "CD" || cmd.name == "CHDIR") return RunCd(cmd);
  if (cmd.name == "DEL" || cmd.name == "ERASE") return RunDel(cmd);
  if (cmd.name == "COPY") return RunCopy(cmd);
  Say("Bad command or file name");
  return kFailed;
}
