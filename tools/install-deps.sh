#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the suite
# need, when any is missing. Sourced by test.sh and run.sh.
set -euo pipefail

vadud_packages=(
  build-essential cmake pkg-config
  # Both builds of CI: ninja schedules the many small targets, lld links the
  # test executables (see vadud_configure).
  ninja-build lld
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-image-formats-plugins
  libqt6svg6 libqt6multimedia6 libqt6multimediawidgets6
  qt6-translations-l10n
  libsqlite3-dev sqlite3
  libwmf-dev fonts-urw-base35 libemf2svg-dev
  xvfb xauth
  # The directory of the desktop's windows (a second running copy is found by
  # its title), and the end-to-end test of the hand-over between two copies:
  # a window manager and xdotool driving the drag.
  libxcb1-dev openbox xdotool
  # The screenshots of the windows in docs/ (tools/make-screenshots.sh):
  # ImageMagick's import.
  imagemagick
  # Videos and sound: wav and mp3 (base, good), wmv and wma (ugly, libav),
  # MIDI through the FluidSynth element of plugins-bad, which needs a General
  # MIDI SoundFont to make any sound. The audio player drives GStreamer itself.
  libgstreamer1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav timgm6mb-soundfont
  # bench/filter_bench only (OpenCV's core and image processing): no program links it
  libopencv-imgproc-dev
  # The sanitizer build of CI (clang with its sanitizer and fuzzer runtimes)
  # and the tests that queue input as the window system does (Qt's qpa).
  clang libclang-rt-14-dev qt6-base-private-dev
)

vadud_install_deps() {
  local missing=() p
  for p in "${vadud_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo -n)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The options both builds share. The tests are over a hundred executables,
# each linked on its own: lld links one of them in less than half the time
# of the GNU linker, and ninja plans the whole build as one graph. A build
# folder made before keeps the generator it was made with (cmake refuses to
# change it).
vadud_configure() {
  local build=$1
  shift
  local generator=()
  [[ -f $build/CMakeCache.txt ]] || generator=(-G Ninja)
  cmake -S . -B "$build" "${generator[@]}" \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld "$@"
}

vadud_build() {
  local build=$1
  vadud_configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON
  cmake --build "$build" -j "$(nproc)"
}

# The second build of CI: clang instead of g++, every file compiled on its
# own (no unity build), with AddressSanitizer and UndefinedBehaviorSanitizer.
# -O1 and line tables only: the sanitizers' reports need no more (file and
# line in every frame), and full debug information and -O2 would make this
# build, every file of which parses Qt's headers anew, much slower. The
# benchmarks are left out: they are no tests, and the first build runs their
# command-line test.
vadud_build_sanitized() {
  local build=$1
  vadud_configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_COMPILER=clang++ -DVADUD_SANITIZE=ON -DVADUD_BENCHMARKS=OFF
  cmake --build "$build" -j "$(nproc)"
}
