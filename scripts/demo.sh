#!/usr/bin/env bash
# Shows Kevra's whole job on this machine, without the real lyric services: starts the
# fake keyword and form sites and the fake LRCLIB of tests/sites/ on 127.0.0.1, builds
# kevra-cli (build/demo), makes a folder of sample songs, fetches their lyrics with the
# sources pointed at the fakes by options (--keyword-site, --form-site, --lrclib) and
# lists the lyric files written.
#
# The sample songs (build/demo/songs) are small silent MP3 files with GBK ID3v1 tags:
# two found by their tags at the sites, one the sites do not know but LRCLIB does (its
# lyric comes from LRCLIB, in UTF-8), one without a tag (looked up by its name "singer -
# title"), one that LRCLIB knows as instrumental, one nobody knows (an empty lyric
# file), and one whose lyric file is already there and that nobody knows either (its
# lyric is kept).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

demo="$root/build/demo"
mkdir -p "$demo"
python3 - "$demo" <<'PY'
import json, pathlib, shutil, sys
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
write_song(songs / "05 夜曲.mp3", gbk("夜曲"), gbk("周杰伦"))
write_song(songs / "06 雨中漫步.mp3", gbk("雨中漫步"), gbk("钢琴"))

# What the fake LRCLIB knows: a song the sites lack, and an instrumental one.
def record(number, title, singer, synced=None, instrumental=False):
    return {"id": number, "trackName": title, "artistName": singer, "albumName": "Kevra", "duration": 1.0,
            "instrumental": instrumental, "plainLyrics": None, "syncedLyrics": synced}

(demo / "lrclib.json").write_text(json.dumps([
    record(1, "夜曲", "周杰伦", "[00:00.00]夜曲 - 周杰伦\n[00:05.00]（来自 LRCLIB 的示例歌词）\n"),
    record(2, "雨中漫步", "钢琴", instrumental=True)], ensure_ascii=False), encoding="utf-8")
PY

# The fakes run until this script ends, however it ends.
servers=()
trap 'kill "${servers[@]}" 2>/dev/null || true' EXIT
wait_for_ports() {  # port-file log
  for _ in $(seq 100); do
    [ -f "$1" ] && return 0
    kill -0 "${servers[-1]}" 2>/dev/null || { cat "$2" >&2; exit 1; }
    sleep 0.1
  done
  echo "no ports in $1" >&2
  exit 1
}
port_file="$demo/sites.ports"
rm -f "$port_file"
python3 tests/sites/lyric_sites.py --keyword-port 0 --form-port 0 --port-file "$port_file" \
  --songs "$demo/catalogue.txt" >"$demo/sites.log" 2>&1 &
servers+=($!)
wait_for_ports "$port_file" "$demo/sites.log"
keyword_port="$(awk '$1 == "keyword" {print $2}' "$port_file")"
form_port="$(awk '$1 == "form" {print $2}' "$port_file")"
# The fake LRCLIB serves https with test certificates too; the demo asks its plain
# http port, as a self-hosted LRCLIB server would be asked.
python3 tests/sites/test_certificates.py "$demo/certs"
lrclib_file="$demo/lrclib.ports"
rm -f "$lrclib_file"
python3 tests/sites/lrclib_service.py --certs "$demo/certs" --port-file "$lrclib_file" \
  --records "$demo/lrclib.json" >"$demo/lrclib.log" 2>&1 &
servers+=($!)
wait_for_ports "$lrclib_file" "$demo/lrclib.log"
lrclib_port="$(awk '$1 == "lrclib" {print $2}' "$lrclib_file")"
echo "== fakes: keyword site on 127.0.0.1:$keyword_port, form site on 127.0.0.1:$form_port," \
  "LRCLIB on http://127.0.0.1:$lrclib_port"

echo "== building kevra-cli (build/demo)"
cmake -S . -B "$demo/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEVRA_TESTS=OFF >/dev/null
cmake --build "$demo/build" --target kevra-cli -j "$(nproc)" >/dev/null

echo "== kevra-cli --keyword-site 127.0.0.1:$keyword_port --form-site 127.0.0.1:$form_port" \
  "--lrclib http://127.0.0.1:$lrclib_port build/demo/songs"
status=0
# A settings file of the user's own would count too; the demo reads none.
XDG_CONFIG_HOME="$demo/config" "$demo/build/src/app/kevra-cli" --keyword-site "127.0.0.1:$keyword_port" \
  --form-site "127.0.0.1:$form_port" --lrclib "http://127.0.0.1:$lrclib_port" "$demo/songs" || status=$?

echo "== lyric files in build/demo/songs (exit status $status)"
python3 - "$demo/songs" <<'PY'
import pathlib, sys, unicodedata

def padded(name, columns):
    width = sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in name)
    return name + " " * max(0, columns - width)

for path in sorted(pathlib.Path(sys.argv[1]).glob("*.lrc")):
    data = path.read_bytes()
    # The sites' lyrics are GBK, LRCLIB's UTF-8.
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = data.decode("gbk", errors="replace")
    first = text.splitlines()[:1]
    print(f"  {padded(path.name, 26)}{len(data):>4} bytes  {first[0] if first else '(empty: no lyric)'}")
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
