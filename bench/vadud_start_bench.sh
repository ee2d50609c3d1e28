#!/usr/bin/env bash
# Measures the main program from outside on an album that jet_bench made
# (`jet_bench --records N --folder DIR`), one or two builds side by side:
#   (a) start -> search form visible   the form's window is mapped (polled with xdotool)
#   (b) start -> search form usable    the form's mark "suchformular-bereit"
#   (c) search with the defaults -> viewer showing the first record
#                                      alt+v ("Vadud finden") -> mark "erster-datensatz"
#   (d) exit without changes           Alt+F4 in the viewer -> the process has ended
#   (e) exit with changes              the same after another program wrote to the album
# The marks are lines the program writes when VADUD_ZEITMARKEN is set, once
# the events pending at that point have run (platform::zeitmarke).
#
#   vadud_start_bench.sh --folder DIR [--repetitions R] [--bin DIR]... [--help]
#
# Each --bin names a build's program folder (default: build/bin of this
# repository); with two, their runs alternate round by round, the order
# swapped each round. Every figure is the median of R runs (default 5) after
# one uncounted run per build. Runs on an X server of its own (Xvfb with
# openbox). Before the first run it gives the album the picture files the
# start-up and the first record need (the first record of the table and of
# the default search), made with ImageMagick's convert.
set -euo pipefail

usage() { sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; }
folder="" repetitions=5 bins=()
while (($#)); do
  case $1 in
    --help) usage; exit 0 ;;
    --folder) folder=${2:?}; shift 2 ;;
    --repetitions) repetitions=${2:?}; shift 2 ;;
    --bin) bins+=("$(cd "${2:?}" && pwd)"); shift 2 ;;
    *) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done
[[ -n $folder && -f $folder/vadud.mdb ]] || { echo "--folder must name an album made by jet_bench" >&2; exit 2; }
[[ $repetitions =~ ^[1-9][0-9]*$ ]] || { echo "--repetitions must be a number above 0" >&2; exit 2; }
((${#bins[@]})) || bins=("$(cd "$(dirname "$0")/.." && pwd)/build/bin")
((${#bins[@]} <= 2)) || { echo "at most two builds" >&2; exit 2; }
for b in "${bins[@]}"; do [[ -x $b/vadud ]] || { echo "no vadud in $b" >&2; exit 2; }; done
for tool in Xvfb openbox xdotool sqlite3 convert; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done
folder=$(cd "$folder" && pwd)

work=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -f "$folder/vadud"
  rm -rf "$work"
}
trap cleanup EXIT

sq() { sqlite3 -cmd ".load ${bins[0]}/jettext" -cmd ".timeout 10000" "$folder/vadud.mdb" "$@"; }
now() { local t=$EPOCHREALTIME; echo "${t/[.,]/}"; }

# The pictures the start-up's check of the first stored name and the viewer's
# first record look for.
for name in "$(sq "SELECT Dateiname FROM Vadud ORDER BY rowid LIMIT 1")" \
  "$(sq "SELECT Dateiname FROM Vadud WHERE Jahr >= 0 ORDER BY Jahr, Dateiname LIMIT 1")"; do
  file=${name#+:\\}
  file=$folder/${file//\\//}
  [[ -f $file ]] || { mkdir -p "$(dirname "$file")" && convert -size 640x480 xc:steelblue "$file"; }
done

Xvfb -displayfd 5 -screen 0 1600x1200x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
pids+=($!)
for ((i = 0; i < 100; i++)); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_RUNTIME_DIR=$work/rt XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
openbox >/dev/null 2>&1 &
pids+=($!)
for ((i = 0; i < 100; i++)); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.05; done

title='Formulieren Sie die Such-Kriterien$'
# Waits for a line "zeitmarke $2 <us>" in the log $1 and prints the time.
mark() {
  local line i
  for ((i = 0; i < 12000; i++)); do
    line=$(grep -m1 "^zeitmarke $2 " "$1" || true)
    [[ -n $line ]] && { echo "${line##* }"; return; }
    sleep 0.005
  done
  echo "no mark $2 in $1" >&2
  return 1
}

# One run of build $1: prints "a b c exit" in ms; with $2 = 1 another
# program writes to the album before the exit (a row added to the hook table
# and deleted again), so that the exit compacts.
run() {
  local bin=$1 change=$2 log=$work/run.log start visible ready searched shown pid id t
  ln -sfn "$bin/vadud" "$folder/vadud"
  : >"$log"
  start=$(now)
  (cd "$folder" && VADUD_ZEITMARKEN=1 exec ./vadud) 2>"$log" >/dev/null &
  pid=$!
  until id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1) && [[ -n $id ]]; do
    sleep 0.002
  done
  visible=$(now)
  ready=$(mark "$log" suchformular-bereit)
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  searched=$(now)
  xdotool key --clearmodifiers alt+v
  shown=$(mark "$log" erster-datensatz)
  if ((change)); then
    sq "INSERT INTO Temp_Haken (Dateiname, Merker) VALUES ('zeitmarke', 0); DELETE FROM Temp_Haken WHERE Dateiname = 'zeitmarke'"
  fi
  t=$(now)
  xdotool key --clearmodifiers alt+F4
  wait "$pid" || true
  local ended
  ended=$(now)
  echo "$(((visible - start) / 1000)) $(((ready - start) / 1000)) $(((shown - searched) / 1000))" \
    "$(((ended - t) / 1000))"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

records=$(sq "SELECT count(*) FROM Vadud")
echo "Album: $records records, $(($(stat -c %s "$folder/vadud.mdb") / 1024)) KiB; $repetitions repetitions, medians in ms"
echo "Load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for b in "${bins[@]}"; do run "$b" 0 >/dev/null; done # warming, not counted
for ((r = 0; r < repetitions; r++)); do
  order=("${bins[@]}")
  ((r % 2)) && ((${#bins[@]} == 2)) && order=("${bins[1]}" "${bins[0]}")
  for b in "${order[@]}"; do
    k=$(printf '%s' "$b" | md5sum | cut -c1-8)
    read -r a bb c d < <(run "$b" 0)
    read -r _ _ _ e < <(run "$b" 1)
    echo "$a" >>"$work/$k.a"; echo "$bb" >>"$work/$k.b"; echo "$c" >>"$work/$k.c"
    echo "$d" >>"$work/$k.d"; echo "$e" >>"$work/$k.e"
  done
done
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-10s %10s %10s %10s %10s %10s  %s\n' build "(a) shown" "(b) usable" "(c) search" "(d) exit" "(e) +change" folder
i=0
for b in "${bins[@]}"; do
  k=$(printf '%s' "$b" | md5sum | cut -c1-8)
  printf '%-10s %10s %10s %10s %10s %10s  %s\n' "build $((++i))" "$(median <"$work/$k.a")" \
    "$(median <"$work/$k.b")" "$(median <"$work/$k.c")" "$(median <"$work/$k.d")" \
    "$(median <"$work/$k.e")" "$b"
done
