# Shared by the scripts: build folder, Wine prefix and an Xvfb display.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QV_BUILD:-$root/build}
jobs=${QV_JOBS:-6}
export WINEPREFIX=${WINEPREFIX:-$build/x86_64/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# Compiler cache: a rebuild in another checkout of the same sources takes seconds.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
fi

xvfb_pid=
start_xvfb() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n
  for n in $(seq 90 250); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    local i
    for i in $(seq 1 100); do
      [ -e /tmp/.X11-unix/X$n ] && break
      sleep 0.1
    done
    if kill -0 $xvfb_pid 2>/dev/null; then
      export DISPLAY=:$n
      return 0
    fi
  done
  echo "no free X display" >&2
  return 1
}
stop_xvfb() { [ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; xvfb_pid=; }

# A new prefix is made once, before anything runs in parallel in it.
init_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$root/scripts/wine-exec" wineboot -i >/dev/null 2>&1 || true
    "$root/scripts/wine-exec" regedit /S "$(winepath_of "$root/scripts/wine/fonts.reg")" >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w 2>/dev/null || wineserver -w 2>/dev/null || true
  fi
}

# The Windows form of a Linux path (Wine maps the root to drive Z:).
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }

# Lays out a program folder (x86_64 build) as an installation has it: the shell, the
# suite's stand-ins and the data files (scrambled ones in place of their JSON sources).
layout_program() {
  local prog=$1 bin="$build/x86_64/bin" f
  rm -rf "$prog"; mkdir -p "$prog"
  cp "$bin"/quorvex.exe "$prog"/
  for f in "$bin"/nyx*.exe "$bin"/nyx*.dll "$bin"/merrow*.dll; do [ -e "$f" ] && cp "$f" "$prog"/; done
  [ -d "$root/resources/data" ] && cp -r "$root/resources/data" "$prog"/
  if [ -d "$bin/data" ]; then
    cp -r "$bin/data" "$prog"/
    find "$prog/data" -name '*.json' | while read -r j; do
      if [ -e "${j%.json}.dat" ]; then rm -f "$j"; fi
    done
  fi
}
