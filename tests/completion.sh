#!/bin/sh
# The bash completions of both programs, called as bash calls them: the words
# of a command line in COMP_WORDS, the one being completed at COMP_CWORD, the
# offers read back from COMPREPLY. brevane-mesh2's long options are every one
# its --help lists, those that take a value up to their "="; its values are
# those the program takes, and files for -o. Skipped where bash is missing.
# Usage: completion.sh COMPLETION_DIR BREVANE-MESH2 BREVANE
set -eu
command -v bash >/dev/null 2>&1 || { echo "bash is not installed"; exit 77; }
exec bash -s "$@" <<'END'
set -u
completions=$1 mesh2=$2 brevane=$3
# shellcheck source=/dev/null
source "$completions/brevane-mesh2"
# shellcheck source=/dev/null
source "$completions/brevane"
work=$(mktemp -d /tmp/brevane_completion_XXXXXX)
trap 'rm -rf "$work"' EXIT
touch "$work/dome.stl" "$work/dome.obj" "$work/sphere.obj"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The offers for the command line in the arguments, its last word the one
# being completed: sorted, one a line.
offers() {
  local function=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$function"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort
}

# The lines of a text on one line, for a message.
flat() { echo "$1" | tr '\n' ' '; }

# check EXPECTED WORD...: brevane-mesh2's offers are the words of EXPECTED.
check() {
  local expected got
  # shellcheck disable=SC2086  # the words of EXPECTED, one a line
  expected=$(printf '%s\n' $1 | sort)
  shift
  got=$(offers _brevane_mesh2 "$mesh2" "$@")
  [ "$got" = "$expected" ] || fail "brevane-mesh2 $*: offered [$(flat "$got")], not [$(flat "$expected")]"
}

# Where "=" breaks words, as bash has it, "--base=ico" reaches the
# completion as three words; where it does not, as one, and the offer is the
# whole word.
check "--base=" --ba
check "--format=" --fo
check "--output=" --out
check "--shell= --size --smooth --solid= --spares= --stock= --strut-radius= --struts" --s
check "icosahedron" --base = ico
check "octahedron icosahedron tetrahedron" --base = ""
check "icosahedron" --base ico
check "tetrahedron" -b t
check "--base=icosahedron" --base=ico
check "icosahedron" --bas = ico
check "sphere dome face" --object = ""
check "I II III" --class = ""
check "--dual" --du
check "--dual=flat --dual=sphere" --dual=
check "--dual=sphere" --dual=s
check "dome" --object d
check "obj off" -F o
check "$work/dome.obj $work/dome.stl" -o "$work/do"
check "$work/sphere.obj" --output = "$work/s"
check "--output=$work/sphere.obj" "--output=$work/s"
check "" -r ""
check "" --smooth --radius ""

# The formats offered are those the program takes, for a scene and for the
# strut table: of those its refusal of another format names, the ones a run
# with them ends well.
formats() {
  local named value
  named=$("$mesh2" "$@" --format=none 2>&1 >/dev/null | sed -n "s/.*it must be //p" |
    tr -d ',' | sed 's/ or / /')
  [ -n "$named" ] || fail "brevane-mesh2 $* --format=none names no formats"
  for value in $named; do
    "$mesh2" -r 1 "$@" --format="$value" >/dev/null 2>&1 && echo "$value"
  done
}
scene_formats=$(formats)
[ "$(echo "$scene_formats" | wc -l)" -ge 5 ] || fail "the scene formats: [$(flat "$scene_formats")]"
check "$scene_formats" --format = ""
check "$scene_formats" -F ""
check "$(formats --struts)" --struts --format = ""

# Every base and object offered is one the program takes.
for value in $(offers _brevane_mesh2 "$mesh2" --base = ""); do
  "$mesh2" -f 1 --base="$value" >/dev/null 2>&1 || fail "--base=$value is offered and refused"
done
for value in $(offers _brevane_mesh2 "$mesh2" --object = ""); do
  "$mesh2" -r 1 --object="$value" >/dev/null 2>&1 || fail "--object=$value is offered and refused"
done
check "y z" --up = ""
for value in $(offers _brevane_mesh2 "$mesh2" --up = ""); do
  "$mesh2" -r 1 -F obj --up="$value" >/dev/null 2>&1 || fail "--up=$value is offered and refused"
done

# "--" offers every long option of the help, and an empty word the same.
listed=$("$mesh2" --help | grep -E '^ +(-[a-zA-Z], )?--[a-z]' | sed -E 's/^ +(-[a-zA-Z], )?//' |
  sed -E 's/^(--[a-z0-9-]+)(=?).*/\1\2/' | sort)
[ "$(echo "$listed" | wc -l)" -ge 10 ] || fail "the help lists too few long options: $(flat "$listed")"
got=$(offers _brevane_mesh2 "$mesh2" --)
[ "$got" = "$listed" ] || fail "brevane-mesh2 --: offered [$(flat "$got")], not [$(flat "$listed")]"
[ "$(offers _brevane_mesh2 "$mesh2" "")" = "$listed" ] || fail "brevane-mesh2 with an empty word"

# brevane: the letters its usage text lists, and nothing for a value.
letters=$("$brevane" -h 2>/dev/null | sed -nE 's/^[[:space:]]+(-[a-z]) .*/\1/p' | sort)
[ "$(echo "$letters" | wc -l)" -eq 5 ] || fail "brevane's usage lists [$(flat "$letters")]"
got=$(offers _brevane "$brevane" -)
[ "$got" = "$letters" ] || fail "brevane -: offered [$(flat "$got")], not [$(flat "$letters")]"
[ "$(offers _brevane "$brevane" -r "")" = "" ] || fail "brevane -r: offered a value"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "completion: all passed"
END
