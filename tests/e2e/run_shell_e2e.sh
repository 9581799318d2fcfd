#!/usr/bin/env bash
# End-to-end test of the real quorvex.exe: lays out a program folder from <bin-dir> (the
# build tree's own program and stand-ins), starts a private Xvfb display with its
# compositor and window manager and a Wine prefix of its own, and drives the program
# from outside (shell_e2e.py).
# Screenshots of each step go to <work-dir>/screenshots.
# usage: run_shell_e2e.sh <bin-dir> <work-dir> <wine runner>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib.sh"
bin=${1:?bin dir} work=${2:?work dir} runner=${3:?wine runner}
for tool in xdotool xprop import convert xcompmgr openbox; do
  command -v $tool >/dev/null || { echo "missing $tool (scripts/setup installs it)"; exit 1; }
done
layout_program "$bin" "$work/program" || exit 1
rm -rf "$work/screenshots"
# Its own Windows desktop (a Wine server of its own) and its own display: real input,
# activation and screen reads must not meet other tests' windows.
own_desktop "$work/wineprefix" || exit 1
trap end_own_desktop EXIT
python3 "${E2E_DRIVER:-$here/shell_e2e.py}" --wine "$runner" --program "$work/program" --shots "$work/screenshots"
