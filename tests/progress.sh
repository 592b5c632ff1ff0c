#!/bin/sh
# A run expected to take more than about a second shows its progress on
# standard error where that is a terminal (here the one script(1) makes):
# what it takes for its tables, then the share of the text written, the
# line cleared at the end; the text itself the same bytes. Where standard
# error is not a terminal, or the run is short, it writes nothing there.
# Usage: progress.sh BREVANE-MESH2. Skipped where script is missing.
set -eu
program=$1
command -v script >/dev/null 2>&1 || { echo "script is not installed"; exit 77; }
work=$(mktemp -d /tmp/brevane_progress_XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# What the command wrote on the terminal, the lines script adds left out.
on_terminal() {
  script -qec "$1" "$work/typescript" >/dev/null </dev/null || fail "$1: status $?"
  grep -v '^Script \(started\|done\) on ' "$work/typescript" | tr -d '\n' || true
}

# Some 720 MB of text with uv: more than a second.
long="$program -b icosahedron -f 500 -u"
shown=$(on_terminal "$long | cksum >$work/shown.sum")
$long 2>"$work/err" | cksum >"$work/plain.sum"
cmp -s "$work/shown.sum" "$work/plain.sum" || fail "the text differs where the progress is shown"
[ ! -s "$work/err" ] || fail "progress where standard error is no terminal: $(cat "$work/err")"
echo "$shown" | grep -q 'brevane-mesh2: taking [0-9.]* MiB for the tables' ||
  fail "no note of the tables: $shown"
echo "$shown" | grep -q 'brevane-mesh2: writing the scene: [0-9]*% of [0-9.]* MiB' ||
  fail "no share of the text: $shown"
# The last thing on the line: blanks over it, back at its start.
printf '%s' "$shown" | tail -c 80 | grep -q "$(printf '\r') *$(printf '\r')\$" ||
  fail "the line is not cleared at the end"

# The strut table's text has no size known before: its bytes so far, no
# share. Some 400 MB of tables: more than a second.
shown=$(on_terminal "$program --struts -b icosahedron -f 700 >/dev/null")
echo "$shown" | grep -q 'brevane-mesh2: writing the table: [0-9.]* [KMG]*i*B' ||
  fail "no bytes of the table: $shown"
! echo "$shown" | grep -q '% of' || fail "a share of a table whose size is not known: $shown"

# A short run shows nothing.
shown=$(on_terminal "$program -r 3 >/dev/null")
[ -z "$shown" ] || fail "a short run showed: $shown"

[ "$failures" -eq 0 ]
