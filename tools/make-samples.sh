#!/usr/bin/env bash
# Makes the sample videos of the demo catalogue in the folder given, with the
# subtitle files of the Upload demo in its subfolder "upload" and those of
# the Sync demo in "sync".
# Each video is a sparse file: 64 KiB of fixed text at the start and at the
# end and a hole between, so its movie hash is the one the catalogue knows
# while it takes almost no disk space. Existing subtitle files are kept.
#   tools/make-samples.sh <folder>
set -euo pipefail
shopt -s nullglob
dir=${1:?usage: make-samples.sh <folder>}
top=$(cd "$(dirname "$0")/.." && pwd)
subtitles=$top/data/catalogue/samples
sync_subtitles=$top/data/catalogue/sync

# 64 KiB of a repeated line of text.
fill() {
  (yes "$1" || true) | head -c 65536
}

# make_video <path> <size in bytes>
make_video() {
  local path=$1 size=$2 name
  name=$(basename "$path")
  rm -f "$path"
  fill "Quorlight sample video $name" > "$path"
  truncate -s $((size - 65536)) "$path"
  fill "end of sample $name" >> "$path"
}

mkdir -p "$dir/upload" "$dir/sync"
while read -r size name; do
  make_video "$dir/$name" "$size"
done <<'LIST'
1468006412 The.Lantern.Keeper.2011.1080p.BluRay.x264-QLT.mkv
734003227 The.Lantern.Keeper.2011.720p.WEB-DL.AAC-FLUX.mp4
1073741901 Harbour.of.Glass.1998.720p.WEB-DL.H264-PIER.mkv
2147483777 Midnight.Cartographers.2019.2160p.WEB.h265-NOVA.mkv
700000000 Copper.Sky.2005.DVDRip.XviD-OLDIE.avi
367001631 Northwind.Station.S01E01.720p.HDTV.x264-TVG.mkv
367105018 Northwind.Station.S01E02.720p.HDTV.x264-TVG.mkv
366950123 Northwind.Station.S01E03.720p.HDTV.x264-TVG.mkv
402653311 Northwind.Station.S02E01.720p.HDTV.x264-TVG.mkv
402100777 Northwind.Station.S02E02.720p.HDTV.x264-TVG.mkv
52428853 Holiday.Footage.2023.mp4
LIST

# The Upload demo: videos with subtitles beside them, and two lone subtitles.
for name in Midnight.Cartographers.2019.2160p.WEB.h265-NOVA.mkv Harbour.of.Glass.1998.720p.WEB-DL.H264-PIER.mkv \
            Holiday.Footage.2023.mp4; do
  cp --sparse=always "$dir/$name" "$dir/upload/$name"
done
for srt in "$subtitles"/*.srt; do
  target=$dir/upload/$(basename "$srt")
  [ -e "$target" ] || cp "$srt" "$target"
done
# The Sync demo: videos with subtitles beside them that are in sync, late,
# early, made for another frame rate, in Windows-1250, Windows-1251 and
# UTF-16, one without a video and one broken file (see tools/README.md).
for name in Harbour.of.Glass.1998.720p.WEB-DL.H264-PIER.mkv The.Lantern.Keeper.2011.1080p.BluRay.x264-QLT.mkv \
            The.Lantern.Keeper.2011.720p.WEB-DL.AAC-FLUX.mp4 Midnight.Cartographers.2019.2160p.WEB.h265-NOVA.mkv \
            Northwind.Station.S01E01.720p.HDTV.x264-TVG.mkv Northwind.Station.S01E02.720p.HDTV.x264-TVG.mkv \
            Copper.Sky.2005.DVDRip.XviD-OLDIE.avi; do
  cp --sparse=always "$dir/$name" "$dir/sync/$name"
done
for srt in "$sync_subtitles"/*.srt; do
  target=$dir/sync/$(basename "$srt")
  [ -e "$target" ] || cp "$srt" "$target"
done
echo "Sample videos are in $dir"
