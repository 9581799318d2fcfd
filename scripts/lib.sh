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
xcompmgr_pid=
# Xvfb comes with a compositing manager: without one, layered windows (drop shadows,
# popup menus, pop-ups) show black wherever their alpha is transparent.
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
      start_xcompmgr
      return 0
    fi
  done
  echo "no free X display" >&2
  return 1
}
stop_xvfb() {
  [ -n "$xcompmgr_pid" ] && kill $xcompmgr_pid 2>/dev/null
  [ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null
  xcompmgr_pid=; xvfb_pid=
  return 0
}
start_xcompmgr() {
  command -v xcompmgr >/dev/null || { echo "xcompmgr missing: layered windows show black" >&2; return 0; }
  xcompmgr -d "$DISPLAY" >/dev/null 2>&1 &
  xcompmgr_pid=$!
}

# Lays out a program folder: quorvex.exe from <bin-dir>, the suite's stand-ins beside it
# and the stand-ins' data (built into <bin-dir>/standin-data) as its "data" folder.
# <dest> is emptied first.
layout_program() {
  local bin=${1:?bin dir} dest=${2:?program folder} f
  [ -f "$bin/quorvex.exe" ] || { echo "layout_program: no $bin/quorvex.exe" >&2; return 1; }
  rm -rf "$dest"; mkdir -p "$dest"
  cp "$bin/quorvex.exe" "$dest"/
  for f in "$bin"/nyx*.exe "$bin"/nyx*.dll "$bin"/merrow*.dll; do [ -e "$f" ] && cp "$f" "$dest"/; done
  if [ -d "$bin/standin-data" ]; then mkdir -p "$dest/data" && cp -r "$bin/standin-data/." "$dest/data/"; fi
  return 0
}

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
