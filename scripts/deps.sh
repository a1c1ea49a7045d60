# What the build and the tests need, looked for as the tools and files
# themselves, not as package names. What is missing is installed through
# apt-get when it exists and we are root; otherwise the script names what
# is missing and how to get it, and stops.
#
#   ensure_tools build         compiler, cmake, make, ncursesw, xxhash
#   ensure_tools build tests   ... and GoogleTest, tmux, python3, git
#   offer_tools NEED...        installs what it can of further needs
#                              (clang, clang-format, lintian, dpkg-dev, chromium, less,
#                              rsync, fat, and the print tests' textfilter,
#                              pdftools, lp, cupsd); status 1 when one stays
#                              missing, which it names

# The Debian package that brings each need.
declare -A deps_package=(
  [compiler]=g++ [cmake]=cmake [make]=make [ncursesw]=libncurses-dev
  [googletest]=libgtest-dev [tmux]=tmux [clang]=clang [lintian]=lintian
  [dpkg-dev]=dpkg-dev [python3]=python3 [chromium]=chromium [less]=less
  [textfilter]=cups-filters [pdftools]=poppler-utils [lp]=cups-client [cupsd]=cups-daemon
  [git]=git [clang-format]=clang-format-14 [xxhash]=libxxhash-dev [rsync]=rsync
  [fat]="dosfstools exfatprogs exfat-fuse"
)
declare -A deps_meaning=(
  [compiler]="a C++20 compiler (g++ 12 or clang++ 14 or newer)"
  [cmake]="cmake 3.20 or newer"
  [make]="make"
  [ncursesw]="the ncursesw headers and library"
  [googletest]="GoogleTest (headers and libraries)"
  [tmux]="tmux (end-to-end tests)"
  [clang]="clang++ (the second compiler of the tests)"
  [lintian]="lintian (package checks)"
  [dpkg-dev]="dpkg-buildflags and dpkg-shlibdeps (package build)"
  [python3]="python3 (the tests of the report's exports)"
  [chromium]="Chromium (the test of the report's web page in a browser)"
  [less]="less (the pager the terminal benchmark compares the viewer with)"
  [textfilter]="the print spooler's text filter (the print tests)"
  [pdftools]="pdfinfo and pdftotext (the print tests)"
  [lp]="the print spooler's lp and lpstat (the print tests)"
  [cupsd]="the print scheduler and lpadmin (the test that prints through a queue)"
  [git]="git (the test that restores a git working tree)"
  [clang-format]="clang-format 14 (the check that the code keeps its format; other versions format differently)"
  [xxhash]="the xxHash headers and library (the checksums of K_Sunduk's copies)"
  [rsync]="rsync (the copy benchmark compares K_Sunduk's copies with it)"
  [fat]="mkfs.vfat, mkfs.exfat and exFAT through FUSE (the test of copies on a file system without hard links)"
)

# The clang-format of version 14, by either of its names.
deps_clang_format() {
  local cf
  for cf in clang-format-14 clang-format; do
    command -v "$cf" >/dev/null && "$cf" --version 2>/dev/null | grep -q 'version 14\.' && { command -v "$cf"; return; }
  done
}

deps_cxx() {
  local cxx
  for cxx in ${CXX:-} c++ g++ clang++; do
    command -v "$cxx" >/dev/null && { command -v "$cxx"; return; }
  done
}

# Compiles and links a small program against the given libraries.
deps_links() {
  local source=$1
  shift
  local cxx
  cxx=$(deps_cxx)
  [ -n "$cxx" ] || return 1
  printf '%s\n' "$source" | "$cxx" -std=c++20 -x c++ - -o /dev/null "$@" >/dev/null 2>&1
}

deps_have() {
  case $1 in
    compiler) [ -n "$(deps_cxx)" ] ;;
    cmake)
      command -v cmake >/dev/null || return 1
      local version
      version=$(cmake --version | sed -n '1s/[^0-9]*\([0-9][0-9]*\.[0-9][0-9]*\).*/\1/p')
      [ "$(printf '%s\n3.20\n' "$version" | sort -V | head -n 1)" = 3.20 ] ;;
    make) command -v make >/dev/null ;;
    ncursesw) deps_links $'#define NCURSES_WIDECHAR 1\n#include <curses.h>\nint main() { wint_t c; return wget_wch(stdscr, &c); }' -lncursesw ;;
    googletest) deps_links $'#include <gtest/gtest.h>\nTEST(A, B) {}' -lgtest -lgtest_main -pthread ;;
    tmux) command -v tmux >/dev/null ;;
    clang) command -v clang++ >/dev/null ;;
    lintian) command -v lintian >/dev/null ;;
    dpkg-dev) command -v dpkg-buildflags >/dev/null && command -v dpkg-shlibdeps >/dev/null ;;
    python3) command -v python3 >/dev/null ;;
    less) command -v less >/dev/null ;;
    git) command -v git >/dev/null ;;
    clang-format) [ -n "$(deps_clang_format)" ] ;;
    xxhash) deps_links $'#include <xxhash.h>\nint main() { return XXH3_128bits("", 0).low64 != 0; }' -lxxhash ;;
    rsync) command -v rsync >/dev/null ;;
    fat) command -v mkfs.vfat >/dev/null && command -v mkfs.exfat >/dev/null && command -v mount.exfat-fuse >/dev/null ;;
    # Where the web page test looks for it.
    chromium)
      if [ -n "${CHROMIUM:-}" ]; then command -v "$CHROMIUM" >/dev/null; else
        command -v chromium >/dev/null || command -v chromium-browser >/dev/null; fi ;;
    # Where tests/e2e/print_lib.sh looks for them.
    textfilter)
      { [ -x /usr/lib/cups/filter/texttopdf ] || [ -x /usr/libexec/cups/filter/texttopdf ]; } &&
        [ -r /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd ] ;;
    pdftools) command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null ;;
    lp) command -v lp >/dev/null && command -v lpstat >/dev/null ;;
    cupsd) [ -x /usr/sbin/cupsd ] && [ -x /usr/sbin/lpadmin ] ;;
  esac
}

# install_missing NEED...: what apt-get can bring, when we are root.
install_missing() {
  local packages=() need
  # shellcheck disable=SC2206  # a need may take more than one package
  for need in "$@"; do packages+=(${deps_package[$need]}); done
  [ ${#packages[@]} -eq 0 ] && return 0
  command -v apt-get >/dev/null && [ "$(id -u)" -eq 0 ] || return 0
  echo "Installing ${packages[*]}" >&2
  DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${packages[@]}" >/dev/null ||
    echo "apt-get could not install ${packages[*]}" >&2
}

# missing_of NEED...: the needs not met, one per line.
missing_of() {
  local need
  for need in "$@"; do deps_have "$need" || echo "$need"; done
}

# explain_missing NEED...: what they are and how to get them.
explain_missing() {
  local packages=() need
  echo "Missing:" >&2
  for need in "$@"; do
    echo "  - ${deps_meaning[$need]}" >&2
    # shellcheck disable=SC2206
    packages+=(${deps_package[$need]})
  done
  echo "On Debian or Ubuntu: sudo apt-get install ${packages[*]}" >&2
  echo "Elsewhere: install them with your system's packages." >&2
}

ensure_tools() {
  local needs=(compiler cmake make ncursesw xxhash)
  [[ " $* " == *" tests "* ]] && needs+=(googletest tmux python3 git)
  offer_tools "${needs[@]}" && return 0
  echo "Then run this again." >&2
  exit 1
}

offer_tools() {
  local missing=()
  mapfile -t missing < <(missing_of "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  install_missing "${missing[@]}"
  mapfile -t missing < <(missing_of "${missing[@]}")
  [ ${#missing[@]} -eq 0 ] && return 0
  explain_missing "${missing[@]}"
  return 1
}
