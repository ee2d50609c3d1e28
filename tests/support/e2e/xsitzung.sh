# What the end-to-end scripts share: an X server of their own with a window
# manager, waiting for conditions, finding windows, and dragging files from
# the drag source (ziehquelle) onto a window of the program under test.
# Sourced by a script that has set `bin` (the build's program folder) and
# runs with `set -euo pipefail`.
#
# Nothing here waits for a time: every wait is for a condition, bounded only
# so that a hang ends the test instead of blocking it. The bounds are on
# every program that could block as well (xdotool's --sync waits have none
# of their own), so that a hang fails with its step and the programs'
# output, before ctest's timeout kills the test without either.

shots=${VADUD_SHOTS:-}
for tool in Xvfb xauth openbox xdotool sqlite3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
for tool in ziehquelle testbild; do
  [[ -x $bin/$tool ]] || { echo "FAIL: $bin/$tool is not built"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  [[ -n ${VADUD_KEEP:-} ]] || rm -rf "$work"
}
trap cleanup EXIT
# Any command that fails unexpectedly ends the test through fail(), which
# says which one.
set -E
trap 'fail "line $LINENO: $BASH_COMMAND"' ERR

# The step the test is at, for the reader of a failed or killed run.
schritt() { echo "- $*"; }

xdotool_programm=$(command -v xdotool)
xdotool() { timeout 60 "$xdotool_programm" "$@"; }

# Screenshots of the whole screen into $VADUD_SHOTS, when it is set.
shot() {
  if [[ -n $shots ]] && command -v import >/dev/null; then
    mkdir -p "$shots"
    import -window root "$shots/$1.png" || true
  fi
}

fail() {
  trap - ERR
  echo "FAIL: $*"
  echo "active window: $(xdotool getactivewindow 2>&1), input focus: $(xdotool getwindowfocus 2>&1)," \
    "colour at the screen's centre: $(farbe 800 600 2>&1)"
  # Hidden windows too: a window the program shows but the window manager
  # left unmapped (withdrawn) is told apart from one never made.
  echo "windows seen (with a title; 'hidden' when not viewable):"
  local id name sichtbar
  sichtbar=" $(xdotool search --onlyvisible --name '' 2>/dev/null | tr '\n' ' ') "
  for id in $(xdotool search --name '' 2>/dev/null); do
    name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
    [[ -n $name ]] || continue
    if [[ $sichtbar == *" $id "* ]]; then
      echo "  $id $name"
    else
      echo "  $id $name (hidden)"
    fi
  done
  shot fehler
  local log
  for log in "$work"/*.log; do
    [[ -s $log ]] && { echo "--- ${log##*/}"; cat "$log"; }
  done
  exit 1
}

# Waits until a command succeeds, 90 seconds at most (a bound on a hang,
# not a time the step is expected to take).
wait_for() {
  local what=$1 ende=$((SECONDS + 90))
  shift
  schritt "$what"
  while ((SECONDS < ende)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for $what"
}

sq() { sqlite3 -cmd ".load $bin/jettext" "$@"; }

# Whether the process $1 still runs (a zombie has ended: its parent has not
# reaped it yet).
laeuft() { [[ -e /proc/$1 && $(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) != Z ]]; }

# Waits like wait_for, but fails at once when the process $2 ends meanwhile
# (a program that died is not waited for 90 seconds); $3 names its log.
wait_for_process() {
  local what=$1 pid=$2 log=$3 ende=$((SECONDS + 90))
  shift 3
  schritt "$what"
  while ((SECONDS < ende)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    laeuft "$pid" || return 1
    sleep 0.1
  done
  fail "timed out waiting for $what (its log: $(tail -n 5 "$log" 2>/dev/null))"
}

# The X server chooses its display number itself (-displayfd): it takes the
# first number whose socket it can bind, which no other server can take
# between the choice and the start, and tells it once it accepts
# connections. A server that ends before telling a number is started again
# (a few times, each failure reported) rather than failing the test on a
# clash with a display coming or going. The window manager is there once it
# answers for its desktops; one that ends before is started again the same
# way. Without the server's key repeat: xdotool presses and releases a key
# in two steps, and on a busy machine it can be held up between them for
# longer than the repeat's delay, when the server repeats the key and a
# program sees it twice (the slide show steps two pictures on one F3).
#
# Each test has folders of its own for what the programs keep per user
# (settings, trash, the run-time folder), so that two copies of a test, or
# two tests, running at once never share a file, and the user's own are
# left alone.
x_starten() {
  local versuch server wm cookie
  # Only the test's programs may connect: a program of another test or tool
  # that took the display for its own (a server that failed to start, a
  # number chosen by a check before the start) is refused instead of
  # putting its windows and keys among the test's. The server takes every
  # key in its file, whatever the display; the programs find it by number.
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  xauth -q -f "$work/server.auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null
  for ((versuch = 1; ; versuch++)); do
    Xvfb -displayfd 5 -auth "$work/server.auth" -screen 0 1600x1200x24 -nolisten tcp -r \
      5>"$work/display" 2>"$work/xvfb$versuch.log" &
    server=$!
    pids+=("$server")
    wait_for_process "the X server (start $versuch)" "$server" "$work/xvfb$versuch.log" \
      test -s "$work/display" && break
    echo "the X server ended before it took connections: $(tail -n 3 "$work/xvfb$versuch.log")"
    ((versuch < 3)) || fail "the X server did not start"
  done
  export DISPLAY=":$(head -n1 "$work/display")" XAUTHORITY=$work/Xauthority
  xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null
  if XAUTHORITY=/dev/null xdotool getdisplaygeometry >/dev/null 2>&1; then
    fail "the X server on $DISPLAY takes programs without its key"
  fi
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR=$work/laufzeit XDG_CONFIG_HOME=$work/konfiguration XDG_DATA_HOME=$work/daten
  mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  for ((versuch = 1; ; versuch++)); do
    openbox >"$work/openbox$versuch.log" 2>&1 &
    wm=$!
    pids+=("$wm")
    wait_for_process "the window manager (start $versuch)" "$wm" "$work/openbox$versuch.log" \
      fenstermanager_da && break
    local status=0
    wait "$wm" || status=$?
    echo "the window manager ended with status $status before it took the screen:" \
      "$(tail -n 3 "$work/openbox$versuch.log")"
    ((versuch < 3)) || fail "the window manager did not start"
  done
}

# The window manager sets the number of desktops on the root window once it
# has taken the screen (after it selected to manage the windows).
fenstermanager_da() { xdotool get_num_desktops; }

# Starts the build's program $1 from the folder $2, through a link there, so
# that this folder is its program folder (where it looks for its settings,
# album and icons). Its output goes to $3 (default $work/$1.log), which a
# failure prints. Sets `programm` to its process id; the end of the test
# ends it.
programm_starten() {
  local name=$1 ordner=$2 log=${3:-$work/$1.log}
  ln -s "$bin/$name" "$ordner/$name"
  (cd "$ordner" && exec "./$name") >"$log" 2>&1 &
  pids+=($!)
  programm=$!
}

# Starts `run.sh --no-build $1` of the source tree $2 on the demo album $3
# with this build, bounded by $4 seconds; the timeout hands on the end that
# `run_beenden` sends it. Sets `lauf` to the timeout's process id: the
# program is its child.
run_starten() {
  schritt "./run.sh $1"
  BUILD_DIR=$build ALBUM_DIR=$3 timeout -k 10 "$4" \
    "$2/run.sh" --no-build "$1" >"$work/$1.log" 2>&1 &
  pids+=($!)
  lauf=$!
}
run_beenden() {
  kill "$lauf" 2>/dev/null || true
  wait "$lauf" 2>/dev/null || true
}

# The windows a search finds, one id a line. xdotool stops with BadWindow
# when a window goes while it searches (and says "X Error"): then it
# searches again, so that a failure always means none was found.
fenster() {
  local out i
  for ((i = 0; i < 100; i++)); do
    if out=$(xdotool search --all --onlyvisible "$@" 2>"$work/xdotool.err"); then
      echo "$out"
      return 0
    fi
    grep -q "X Error" "$work/xdotool.err" || return 1
  done
  return 1
}

# The visible windows of a process named exactly $2, other than the window $3.
weitere_fenster() {
  local id
  for id in $(fenster --pid "$1" --name "^$2\$"); do
    [[ $id == "$3" ]] || echo "$id"
  done | grep .
}

# Keys for the window $1. The window manager reports a window active
# before the program has taken the input focus it hands over, and keys sent
# in between go elsewhere: they wait until the X server has the input focus
# on the window, after which the program learns that it is active before it
# sees the keys (Alt shortcuts need both).
fokus_auf() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
tasten() {
  local id=$1
  shift
  schritt "keys $* for window $id"
  xdotool windowactivate --sync "$id"
  wait_for "the input focus on window $id" fokus_auf "$id"
  xdotool key --clearmodifiers "$@"
}

# The colour of the screen's pixel at x y, as RRGGBB.
farbe() { QT_QPA_PLATFORM=xcb timeout 30 "$bin/testbild" farbe "$1" "$2"; }

# Whether the pixel at x y is near the colour RRGGBB (JPEG shifts a colour a
# little).
farbe_ist() {
  local ist soll=$3 k a b
  ist=$(farbe "$1" "$2") || return 1
  for k in 0 2 4; do
    a=$((16#${ist:k:2}))
    b=$((16#${soll:k:2}))
    ((a - b <= 24 && b - a <= 24)) || return 1
  done
}

# Starts the drag source offering the given files; sets `quelle` to its
# window and `quelle_log` to the file of its reports. Each drag gets a
# source of its own, so that its reports are about this drag only.
quellen=0
quelle_starten() {
  quellen=$((quellen + 1))
  quelle_log="$work/quelle$quellen.log"
  "$bin/ziehquelle" "$@" >"$quelle_log" 2>"$work/quelle$quellen.err" &
  pids+=($!)
  local pid=$!
  wait_for "the drag source" grep -q '^fenster ' "$quelle_log"
  quelle=$(sed -n 's/^fenster //p' "$quelle_log")
  wait_for "the drag source's window" fenster --pid "$pid" --name '^Ziehquelle$'
  xdotool windowmove --sync "$quelle" "${QUELLE_X:-1250}" "${QUELLE_Y:-60}"
}

# The last report of the drag source that starts with $1 is $2.
quelle_meldet() {
  [[ $(grep "^$1 " "$quelle_log" | tail -n1) == "$1 $2" ]]
}

# Drags the source's files onto the window $1 at x y (pixels within it),
# as a user does: press in the source, move past the drag distance, go over
# to the target, release once the target has said it takes the drop. Waits
# until the drop went out; the target's handling of it may still go on
# (wait for `quelle_meldet beendet 1` when it must have ended).
ziehen() {
  local ziel=$1 x=$2 y=$3
  schritt "drag from the source $quellen to window $ziel at $x,$y"
  xdotool windowactivate --sync "$quelle"
  xdotool mousemove --sync --window "$quelle" 150 100
  xdotool mousedown 1
  xdotool mousemove_relative --sync 20 0
  wait_for "the drag to begin" grep -q '^gezogen$' "$quelle_log"
  xdotool mousemove --sync --window "$ziel" "$x" "$y"
  # Qt's drag tells the target only about moves it sees: one more within
  # the target, after the drag has seen it enter.
  xdotool mousemove_relative --sync 3 0
  wait_for "the target to take the drop" quelle_meldet status copy
  shot "ziehen$quellen"
  xdotool mouseup 1
  wait_for "the drop" grep -q '^fallen ' "$quelle_log"
  quelle_meldet fallen copy || fail "the drop went out as $(grep '^fallen' "$quelle_log")"
}
