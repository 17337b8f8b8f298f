#!/usr/bin/env bash
# Shows Kevra's whole job on this machine, without the real lyric sites: starts the fake
# keyword and form sites of tests/sites/ on 127.0.0.1, builds kevra-cli with its two
# site names pointing at them (a demo build in build/demo; the shipped programs keep
# their built-in names), makes a folder of sample songs, fetches their lyrics and lists
# the lyric files written.
#
# The sample songs (build/demo/songs) are small silent MP3 files with GBK ID3v1 tags:
# two found by their tags, one the sites do not know (an empty lyric file), one without
# a tag (looked up by its name "singer - title") and one whose lyric file is already
# there and that the sites do not know either (its lyric is kept).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

demo="$root/build/demo"
mkdir -p "$demo"
python3 - "$demo" <<'PY'
import pathlib, shutil, sys
sys.path.insert(0, "tests/e2e")
from sample_songs import catalogue, catalogue_line, gbk, write_song

demo = pathlib.Path(sys.argv[1])
songs = demo / "songs"
shutil.rmtree(songs, ignore_errors=True)
songs.mkdir()

def sample_lyric(title, singer):
    return gbk(f"[ti:{title}]\r\n[ar:{singer}]\r\n[00:00.00]{title} - {singer}\r\n"
               f"[00:05.00]（Kevra 演示用的示例歌词）\r\n[00:10.00]第一行\r\n[00:15.00]第二行\r\n")

known = [("晴天", "周杰伦"), ("月亮代表我的心", "邓丽君"), ("红豆", "王菲")]
(demo / "catalogue.txt").write_bytes(catalogue(
    catalogue_line(gbk(title), gbk(singer), sample_lyric(title, singer)) for title, singer in known))

write_song(songs / "01 晴天.mp3", gbk("晴天"), gbk("周杰伦"))
write_song(songs / "02 月亮代表我的心.mp3", gbk("月亮代表我的心"), gbk("邓丽君"))
write_song(songs / "03 无人知晓.mp3", gbk("无人知晓"), gbk("无名"))
write_song(songs / "王菲 - 红豆.mp3")  # no tag
write_song(songs / "04 自己的歌.mp3", gbk("自己的歌"), gbk("我"))
(songs / "04 自己的歌.lrc").write_bytes(gbk("[00:00.00]我自己写的歌词\r\n"))
PY

# The sites run until this script ends, however it ends.
port_file="$demo/sites.ports"
rm -f "$port_file"
python3 tests/sites/lyric_sites.py --keyword-port 0 --form-port 0 --port-file "$port_file" \
  --songs "$demo/catalogue.txt" >"$demo/sites.log" 2>&1 &
sites=$!
trap 'kill "$sites" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -f "$port_file" ] && break
  kill -0 "$sites" 2>/dev/null || { cat "$demo/sites.log" >&2; exit 1; }
  sleep 0.1
done
keyword_port="$(awk '$1 == "keyword" {print $2}' "$port_file")"
form_port="$(awk '$1 == "form" {print $2}' "$port_file")"
echo "== fake lyric sites: keyword site on 127.0.0.1:$keyword_port, form site on 127.0.0.1:$form_port"

echo "== building kevra-cli for them (build/demo)"
cmake -S . -B "$demo/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEVRA_TESTS=OFF \
  -DKEVRA_KEYWORD_SITE_HOST="127.0.0.1:$keyword_port" -DKEVRA_FORM_SITE_HOST="127.0.0.1:$form_port" >/dev/null
cmake --build "$demo/build" --target kevra-cli -j "$(nproc)" >/dev/null

echo "== kevra-cli build/demo/songs"
status=0
"$demo/build/src/app/kevra-cli" "$demo/songs" || status=$?

echo "== lyric files in build/demo/songs (exit status $status)"
python3 - "$demo/songs" <<'PY'
import pathlib, sys, unicodedata

def padded(name, columns):
    width = sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in name)
    return name + " " * max(0, columns - width)

for path in sorted(pathlib.Path(sys.argv[1]).glob("*.lrc")):
    data = path.read_bytes()
    first = data.decode("gbk", errors="replace").splitlines()[:1]
    print(f"  {padded(path.name, 26)}{len(data):>4} bytes  {first[0] if first else '(empty: nothing found)'}")
PY
# Both sites keep one record, each request's line starting with its site's name.
python3 - "http://127.0.0.1:$keyword_port/_requests" <<'PY'
import sys, urllib.request
lines = urllib.request.build_opener(urllib.request.ProxyHandler({})).open(sys.argv[1]).read().splitlines()
counts = {site: sum(line.startswith(site.encode() + b" ") for line in lines) for site in ("keyword", "form")}
print(f"  requests: keyword site {counts['keyword']}, form site {counts['form']}"
      " (the site with the faster echo is asked; equal times give the form site)")
PY
exit "$status"
