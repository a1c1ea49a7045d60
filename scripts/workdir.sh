# The folders scripts/run.sh starts the programs in. VELTAROK's working
# folder gets the example plant as DEFAULT.DAT when it holds no data file
# of that name in any letter case. Never replaces a file: the copy is made
# only where no file of that name exists, and the create fails rather than
# overwrite one that appeared.

# prepare_workdir FOLDER EXAMPLE
prepare_workdir() {
  local work=$1 example=$2
  mkdir -p "$work" || return 1
  [ -f "$example" ] || return 0
  local existing
  # The bracket makes it a pattern, which nocaseglob matches in any case.
  existing=$(shopt -s nocaseglob nullglob; printf '%s\n' "$work"/[d]efault.dat)
  [ -n "$existing" ] && return 0
  (set -o noclobber; cat "$example" >"$work/DEFAULT.DAT") 2>/dev/null || true
}

# choose_project ARG...: where K_Sunduk runs and what it is given. A first
# argument that is no option names the project's folder and the rest go
# to the program; otherwise the current folder, and every argument goes
# to the program. Sets project_dir and project_args; fails, saying so,
# when the folder is not there.
choose_project() {
  project_dir=$PWD
  project_args=("$@")
  case ${1:-} in
    "" | -*) ;;
    *)
      project_dir=$1
      project_args=("${@:2}")
      ;;
  esac
  [ -d "$project_dir" ] || { echo "run.sh: the project folder $project_dir is not there" >&2; return 1; }
}
