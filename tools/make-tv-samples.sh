#!/usr/bin/env bash
# Makes the sample videos of the Add-to-TV demo in the subfolder "tv" of the
# folder given: short real videos (made with ffmpeg, above the page's floor
# of 10,240,000 bytes), which quorconv can probe, extract and convert, and
# whose titles the demo catalogue knows by their file names:
#   The.Lantern.Keeper.2011.TV-DEMO.mkv     a movie with an embedded English
#                                           text track, with an English and a
#                                           German SRT beside it
#   Northwind.Station.S01E01.TV-DEMO.mkv,   two episodes of one series
#   Northwind.Station.S01E02.TV-DEMO.mp4
#   Broken.Recording.2020.mkv               a file that is no video
# Videos that are there already are kept, so a run after the first makes
# nothing. Without ffmpeg it makes nothing and says so.
#   tools/make-tv-samples.sh <folder>
set -euo pipefail
dir=${1:?usage: make-tv-samples.sh <folder>}/tv
mkdir -p "$dir"
if ! command -v ffmpeg >/dev/null; then
  echo "ffmpeg is missing: no Add-to-TV sample videos." >&2
  exit 0
fi

# srt <path> <line>: a short subtitle of two cues.
srt() {
  [ -e "$1" ] || printf '1\n00:00:00,500 --> 00:00:02,500\n%s\n\n2\n00:00:03,000 --> 00:00:05,000\n%s\n' \
    "$2" "$2 (2)" > "$1"
}

# video <path> [extra ffmpeg arguments...]: six seconds of moving noise
# (which does not compress, so the file passes the size floor) and a tone.
video() {
  local path=$1
  shift
  [ -e "$path" ] && return
  ffmpeg -nostdin -v error -y \
    -f lavfi -i "testsrc2=size=320x180:rate=25:duration=6,noise=alls=60:allf=t" \
    -f lavfi -i "sine=frequency=330:duration=6" "$@" \
    -c:v libx264 -preset ultrafast -b:v 20M -maxrate 20M -bufsize 4M -c:a aac "$path.part.${path##*.}"
  mv "$path.part.${path##*.}" "$path"
}

movie=$dir/The.Lantern.Keeper.2011.TV-DEMO
# Beside the movie under its name: attached when it is added, the first
# by its detected language, the second by the code in its name.
srt "$movie.srt" "The lantern is lit."
srt "$movie.de.srt" "Die Laterne brennt."
srt "$dir/.embedded.srt" "The keeper climbs the stairs."
video "$movie.mkv" -i "$dir/.embedded.srt" -map 0 -map 1 -map 2 -c:s srt -metadata:s:s:0 language=eng
rm -f "$dir/.embedded.srt"
video "$dir/Northwind.Station.S01E01.TV-DEMO.mkv"
video "$dir/Northwind.Station.S01E02.TV-DEMO.mp4"
[ -e "$dir/Broken.Recording.2020.mkv" ] || truncate -s 10485760 "$dir/Broken.Recording.2020.mkv"
