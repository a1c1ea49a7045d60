# What the build and the tests need, looked for as the tools and files
# themselves, not as package names. What is missing is installed through
# apt-get when it exists and we are root; otherwise the script names what
# is missing and how to get it, and stops.
#
#   ensure_tools build         compiler, cmake, make, ncursesw
#   ensure_tools build tests   ... and GoogleTest, tmux, clang++, lintian

# The Debian package that brings each need.
declare -A deps_package=(
  [compiler]=g++ [cmake]=cmake [make]=make [ncursesw]=libncurses-dev
  [googletest]=libgtest-dev [tmux]=tmux [clang]=clang [lintian]=lintian
  [dpkg-dev]=dpkg-dev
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
)

deps_cxx() { echo "${CXX:-$(command -v c++ || command -v g++ || command -v clang++)}"; }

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
  esac
}

ensure_tools() {
  local needs=(compiler cmake make ncursesw) missing=() need
  for need in "$@"; do
    [ "$need" = tests ] && needs+=(googletest tmux clang lintian dpkg-dev)
  done
  for need in "${needs[@]}"; do deps_have "$need" || missing+=("$need"); done
  [ ${#missing[@]} -eq 0 ] && return 0

  local packages=()
  for need in "${missing[@]}"; do packages+=("${deps_package[$need]}"); done
  if command -v apt-get >/dev/null && [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${packages[*]}" >&2
    DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${packages[@]}" >/dev/null ||
      echo "apt-get could not install ${packages[*]}" >&2
    local still=()
    for need in "${missing[@]}"; do deps_have "$need" || still+=("$need"); done
    missing=("${still[@]}")
    [ ${#missing[@]} -eq 0 ] && return 0
  fi
  echo "Missing:" >&2
  for need in "${missing[@]}"; do echo "  - ${deps_meaning[$need]}" >&2; done
  packages=()
  for need in "${missing[@]}"; do packages+=("${deps_package[$need]}"); done
  echo "On Debian or Ubuntu: sudo apt-get install ${packages[*]}" >&2
  echo "Elsewhere: install them with your system's packages, then run this again." >&2
  exit 1
}
