#!/usr/bin/env bash
# Makes the tiny video clips the media player tests play: one second each,
# 160x120, a test pattern with a 440 Hz tone, in the containers and codecs an
# album typically holds, plus one clip without sound. Needs ffmpeg (not a
# build dependency; install it only to remake the clips).
#   tools/make-video-clips.sh [output folder]   (default tests/fixtures/video)
set -euo pipefail

out=${1:-"$(dirname "$0")/../tests/fixtures/video"}
mkdir -p "$out"

# Same input for every clip; bit-exact flags and no metadata keep the files
# reproducible from one ffmpeg version to the next run.
picture=(-f lavfi -i "testsrc=size=160x120:rate=25:duration=1")
tone=(-f lavfi -i "sine=frequency=440:sample_rate=22050:duration=1")
exact=(-map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -y -loglevel error)

ffmpeg "${picture[@]}" "${tone[@]}" -c:v mpeg4 -q:v 8 -c:a pcm_u8 -ac 1 -ar 11025 \
    "${exact[@]}" "$out/clip.avi"
ffmpeg "${picture[@]}" "${tone[@]}" -c:v mpeg1video -q:v 8 -c:a mp2 -b:a 64k -ac 1 \
    -ar 44100 "${exact[@]}" "$out/clip.mpg"
ffmpeg -f lavfi -i "testsrc=size=160x120:rate=10:duration=1" "${tone[@]}" -c:v mjpeg -q:v 16 \
    -c:a aac -b:a 32k -ac 1 "${exact[@]}" "$out/clip.mov"
ffmpeg "${picture[@]}" "${tone[@]}" -c:v wmv2 -q:v 8 -c:a wmav2 -b:a 32k -ac 1 \
    "${exact[@]}" "$out/clip.wmv"
ffmpeg "${picture[@]}" -c:v mpeg4 -q:v 8 -an "${exact[@]}" "$out/silent.avi"

ls -l "$out"
