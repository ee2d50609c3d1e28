#!/usr/bin/env bash
# Makes the tiny sound clips the audio player tests play: one second each, one
# per file kind the player takes (wav, mid, mp3, wma). Needs sox and ffmpeg
# (not build dependencies; install them only to remake the clips).
#   tools/make-audio-clips.sh [output folder]   (default tests/fixtures/audio)
set -euo pipefail

out=${1:-"$(dirname "$0")/../tests/fixtures/audio"}
mkdir -p "$out"

# Two tones, 440 Hz then 660 Hz, half a second each; small rates keep the files
# small. No dither, bit-exact flags and no metadata keep them reproducible.
sox -D -n -r 8000 -c 1 -b 8 "$out/clip.wav" synth 0.5 sine 440 : synth 0.5 sine 660
exact=(-map_metadata -1 -fflags +bitexact -flags:a +bitexact -y -loglevel error)
ffmpeg -i "$out/clip.wav" -c:a libmp3lame -b:a 16k -ar 16000 -ac 1 "${exact[@]}" "$out/clip.mp3"
ffmpeg -i "$out/clip.wav" -c:a wmav2 -b:a 32k -ar 22050 -ac 1 "${exact[@]}" "$out/clip.wma"

# A standard MIDI file (format 0, one track, 96 ticks a quarter at the default
# 120 beats a minute): piano, middle C then E, a quarter each, so one second.
midi_track='\x00\xc0\x00'                     # program change: piano
midi_track+='\x00\x90\x3c\x64\x60\x80\x3c\x40' # C4 on, a quarter later off
midi_track+='\x00\x90\x40\x64\x60\x80\x40\x40' # E4 on, a quarter later off
midi_track+='\x00\xff\x2f\x00'                 # end of track
track_length=$(printf "$midi_track" | wc -c)
{
    printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60'
    printf 'MTrk\x00\x00\x00'"\\x$(printf '%02x' "$track_length")"
    printf "$midi_track"
} >"$out/clip.mid"

ls -l "$out"
