# Shared by the scripts: build folder, Wine prefix and an Xvfb display.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QV_BUILD:-$root/build}
# Parallel jobs of the builds and of ctest: one per core unless QV_JOBS says otherwise.
jobs=${QV_JOBS:-$(nproc)}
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
openbox_pid=
# Xvfb comes with a compositing manager and a window manager, as the target system's desktop
# has both. Without the compositor, layered windows (drop shadows, popup menus, pop-ups) show
# black wherever their alpha is transparent; without the window manager, Wine activates windows
# late (a late activation closes a just-opened popup menu), waits about 2 s whenever a
# top-level window hides or goes, and a minimised window stays on screen.
start_xvfb() {
  [ -n "${DISPLAY:-}" ] && return 0
  # Xvfb picks a free display itself (-displayfd) and writes its number when it is ready:
  # scripts started side by side cannot both take the same one.
  local fifo n=
  fifo=$(mktemp -u) && mkfifo "$fifo" || return 1
  # -noreset: a server without clients for a moment (between the probes below) would reset
  # and refuse the connections made meanwhile ("Can't open display").
  # QV_SCREEN: the screen's size and depth (a test of the window at a DPI rate needs room for it).
  Xvfb -displayfd 3 -screen 0 "${QV_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 20 n <"$fifo"
  rm -f "$fifo"
  if [ -n "$n" ] && kill -0 $xvfb_pid 2>/dev/null; then
    export DISPLAY=:$n
    start_xcompmgr
    start_openbox
    return 0
  fi
  kill $xvfb_pid 2>/dev/null; xvfb_pid=
  echo "no free X display" >&2
  return 1
}
stop_xvfb() {
  [ -n "$openbox_pid" ] && kill $openbox_pid 2>/dev/null
  [ -n "$xcompmgr_pid" ] && kill $xcompmgr_pid 2>/dev/null
  if [ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; then
    # Its display number is free only once it has gone: a server started meanwhile on the
    # same number would lose its socket to this one's clean-up ("Can't open display").
    wait $xvfb_pid 2>/dev/null || true
  fi
  openbox_pid=; xcompmgr_pid=; xvfb_pid=
  return 0
}
# Returns once the compositor has taken the display (its selection window exists), so
# the first window is already composited.
start_xcompmgr() {
  command -v xcompmgr >/dev/null || { echo "xcompmgr missing: layered windows show black" >&2; return 0; }
  xcompmgr -d "$DISPLAY" >/dev/null 2>&1 &
  xcompmgr_pid=$!
  wait_for_display_owner xcompmgr $xcompmgr_pid 'xwininfo -root -children | grep -q "\"xcompmgr\""'
}
# <name> <pid> <test>: polls <test> until it succeeds, for 20 s at most or while <pid> lives.
wait_for_display_owner() {
  local deadline=$((SECONDS + 20))
  until eval "$3" 2>/dev/null; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$2" 2>/dev/null; then
      echo "$1 did not take the display" >&2; return 0
    fi
    sleep 0.05
  done
}
# The project's own configuration (scripts/openbox/rc.xml): no frames, no keys taken, no
# placement over a position the program chose. Returns once the manager has taken the
# display (it names its check window on the root), so the first window is already managed.
start_openbox() {
  command -v openbox >/dev/null || { echo "openbox missing: windows activate late, minimise does nothing" >&2; return 0; }
  openbox --sm-disable --config-file "$root/scripts/openbox/rc.xml" >/dev/null 2>&1 &
  openbox_pid=$!
  wait_for_display_owner openbox $openbox_pid "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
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

# The build the Wine commands run (x86_64 or i686): its loader (scripts/wine-exec picks
# it by QV_ARCH) and its own prefix in its tree.
use_build() {
  export QV_ARCH=$1
  export WINEPREFIX=$build/$1/wineprefix
}

# A new prefix is made once, with the font mapping and no crash dialog, before anything runs in parallel in
# it. The mark is written last, so a prefix cut short is made again.
init_prefix() {
  [ -f "$WINEPREFIX/.qv-ready" ] && return 0
  mkdir -p "$WINEPREFIX"
  timeout 300 "$root/scripts/wine-exec" wineboot -i >/dev/null 2>&1 || true
  local reg
  for reg in fonts crash; do
    timeout 120 "$root/scripts/wine-exec" regedit /S "$(winepath_of "$root/scripts/wine/$reg.reg")" >/dev/null 2>&1 || true
  done
  /usr/lib/wine/wineserver -w 2>/dev/null || wineserver -w 2>/dev/null || true
  [ -f "$WINEPREFIX/system.reg" ] && touch "$WINEPREFIX/.qv-ready"
  return 0
}

# A prefix of its own, made once from the ready prefix in $WINEPREFIX, which it then
# replaces in WINEPREFIX. One Wine server is one Windows desktop, whatever X display its
# windows are on: the foreground window, the keyboard focus and the mouse capture are the
# server's. A test that drives the program with real input needs the desktop to itself,
# as a user has it, or a window another test activates takes the input from it. The system
# files are hard-linked (Wine only reads them); the registry and the rest are copied (the
# server saves a hive by writing a new file). The mark comes last, as in init_prefix.
private_prefix() {
  local dest=${1:?prefix} from f
  init_prefix
  from=$WINEPREFIX
  if [ ! -f "$dest/.qv-ready" ]; then
    rm -rf "$dest" && mkdir -p "$dest" && cp -al "$from/drive_c" "$dest/" || return 1
    for f in "$from"/* "$from"/.[!.]*; do
      case ${f##*/} in drive_c|.qv-ready) ;; *) cp -a "$f" "$dest/" || return 1 ;; esac
    done
    touch "$dest/.qv-ready"
  fi
  export WINEPREFIX=$dest
}

# A desktop of its own for a test: the private prefix <prefix> (see private_prefix) and a
# new display, ended by end_own_desktop.
own_desktop() {
  private_prefix "${1:?prefix}" || { echo "no private Wine prefix in $1" >&2; return 1; }
  unset DISPLAY
  start_xvfb
}
end_own_desktop() {
  /usr/lib/wine/wineserver -k 2>/dev/null || wineserver -k 2>/dev/null
  stop_xvfb
}

# Whether this machine executes i386 code at all: a tiny static i386 program that only
# exits, beside a native control program made and run the same way from the same folder
# (clang and lld, which scripts/setup installs, build them). Only the kernel's refusal of
# the i386 program ("Exec format error") while the control runs is a machine that refuses
# 32-bit code: a folder whose programs cannot run (mounted noexec, say) fails both. 0: it
# runs; 1: the machine refuses it; 2: nothing is known, and i386_why says why. The verdict
# is also checked on planted cases (i386_probe_self_test) before it counts.
machine_runs_i386() {
  local t rc=2; t=$(mktemp -d)
  i386_why="the i386 probe programs could not be built in $t (clang, lld)"
  if build_i386_probes "$t"; then
    rc=0; i386_verdict "$t" 60 || rc=$?
    [ $rc = 2 ] || i386_probe_self_test "$t" || rc=2
  fi
  [ $rc = 2 ] || i386_why=
  rm -rf "$t"; return $rc
}
# <target> <file> <code of _start>: a static program without a C library.
build_probe_program() {
  clang --target="$1" -nostdlib -static -fuse-ld=lld -o "$2" -x c - 2>/dev/null <<<"void _start(void){__asm__ volatile(\"$3\");}"
}
# The i386 probe and the native control in <dir>, and two native programs of the
# self-test: one killed by a signal (hlt outside the kernel), one that never ends.
build_i386_probes() {
  build_probe_program i386-linux-gnu "$1/i386" 'movl $1,%eax; xorl %ebx,%ebx; int $0x80' &&
    build_probe_program x86_64-linux-gnu "$1/native" 'movl $60,%eax; xorl %edi,%edi; syscall' &&
    build_probe_program x86_64-linux-gnu "$1/killed" 'hlt' &&
    build_probe_program x86_64-linux-gnu "$1/endless" '1: jmp 1b'
}
# <program> <seconds>: runs it as the probe runs its programs, through the shell's own
# exec, whose complaint (printed, first line) names why a program did not start.
run_probe_program() {
  local out rc=0
  out=$(LC_ALL=C timeout "$2" bash -c 'exec "$0"' "$1" 2>&1 >/dev/null) || rc=$?
  printf '%s' "${out%%$'\n'*}"
  return $rc
}
# <dir> <seconds>: the verdict on <dir>/i386 beside the control <dir>/native (see
# machine_runs_i386); i386_why says why when it is 2.
i386_verdict() {
  local out rc=0
  out=$(run_probe_program "$1/native" "$2") || rc=$?
  if [ $rc != 0 ]; then
    i386_why="a native control program run the same way from $1 did not run either (exit $rc${out:+: $out}), so the i386 probe tells nothing"
    return 2
  fi
  out=$(run_probe_program "$1/i386" "$2") || rc=$?
  case $rc in
    0) return 0 ;;
    126) [[ $out == *"Exec format error"* ]] && return 1 ;;
  esac
  i386_why="the i386 probe program ended with exit $rc${out:+ ($out)} while a native control program ran from the same folder"
  return 2
}
# <dir with the built programs>: the verdict on planted cases, each in a folder of its
# own below <dir>: a program for a processor no kernel knows stands for one the machine
# refuses; programs without execute permission stand for a folder mounted noexec. Only
# the refused program beside a control that runs is a refusal.
i386_probe_self_test() {
  local line name i386 native mode want seconds got d
  # name, i386 program, control program, their modes, the verdict wanted, the time bound
  for line in "runs native native 755 0 60" "refused foreign native 755 1 60" "noexec native native 644 2 60" \
              "unexecutable native native 644/755 2 60" "no-control foreign native 755/644 2 60" \
              "killed killed native 755 2 60" "endless endless native 755 2 1"; do
    read -r name i386 native mode want seconds <<<"$line"
    d=$1/self-test-$name; mkdir -p "$d"
    cp "$1/${i386/foreign/native}" "$d/i386"; cp "$1/$native" "$d/native"
    # e_machine 0x9999: an ELF header no kernel executes.
    [ "$i386" = foreign ] && printf '\x99\x99' | dd of="$d/i386" bs=1 seek=18 conv=notrunc 2>/dev/null
    chmod "${mode%/*}" "$d/i386"; chmod "${mode#*/}" "$d/native"
    got=0; i386_verdict "$d" "$seconds" || got=$?
    if [ "$got" != "$want" ]; then
      i386_why="the i386 probe's self-test gives $got, not $want, for the planted case \"$name\""
      return 1
    fi
  done
}

# Why 32-bit Wine cannot run the product build here, printed; nothing when a trivial i686
# program runs under it in the i686 prefix (made here if new). The bounds are generous:
# a new prefix and a first start are slow on a busy machine.
i686_wine_problem() {
  local seconds=${QV_I686_PROBE_SECONDS:-300} dir=$build/i686/probe errors rc=0
  [ -x /usr/lib/wine/wine ] || { echo "32-bit Wine is not installed (no /usr/lib/wine/wine; scripts/setup installs wine32:i386)"; return; }
  mkdir -p "$dir"
  if [ ! -f "$dir/probe.exe" ]; then
    errors=$(printf 'int main(void){return 42;}\n' | i686-w64-mingw32-gcc -x c -o "$dir/probe.exe" - 2>&1) ||
      { echo "the i686 probe program did not compile: ${errors:-i686-w64-mingw32-gcc failed}" | head -n 3; return; }
  fi
  (
    use_build i686
    init_prefix
    [ -f "$WINEPREFIX/.qv-ready" ] || { echo "making the 32-bit Wine prefix $WINEPREFIX failed or passed its time limit"; exit; }
    timeout "$seconds" "$root/scripts/wine-exec" "$dir/probe.exe" >/dev/null 2>&1 || rc=$?
    case $rc in
      42) ;;
      124) echo "the i686 probe program did not finish under 32-bit Wine within $seconds s" ;;
      *) echo "the i686 probe program exited with $rc under 32-bit Wine instead of 42" ;;
    esac
  )
}

# Whether this machine runs the product build (i686) under 32-bit Wine. When not, i686_why
# says why (whole, for a message), and i686_refused=1 marks a machine that refuses 32-bit code (nothing to test
# there); QV_NO_I686=1 acts as such a machine.
i686_runs() {
  i686_why= i686_refused=0
  if [ "${QV_NO_I686:-0}" = 1 ]; then
    i686_refused=1 i686_why="QV_NO_I686=1 acts as a machine that cannot execute 32-bit code"; return 1
  fi
  local rc=0 problem; machine_runs_i386 || rc=$?
  case $rc in
    1) i686_refused=1 i686_why="this machine cannot execute 32-bit code"; return 1 ;;
    2) i686_why="whether this machine executes 32-bit code is not known: $i386_why"; return 1 ;;
  esac
  problem=$(i686_wine_problem)
  [ -z "$problem" ] && return 0
  i686_why="this machine executes 32-bit code, but $problem"; return 1
}

# The Windows form of a Linux path (Wine maps the root to drive Z:).
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }
