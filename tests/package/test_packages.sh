#!/usr/bin/env bash
# Builds the packages with scripts/package.sh and tests what a user gets from them:
# the Debian package passes lintian, installs with apt-get with the dependencies it
# names, its programs run and its desktop entry and metadata validate, and purging it
# leaves none of its files; the Windows zips hold both programs with their version
# resource, the README and the licence, and the x86-64 command-line program runs
# under Wine.
#
# Installs and purges the package "kevra" on this machine, so it must run as root and
# refuses to start where that package is installed already. KEVRA_PACKAGE_BUILD is
# passed on to scripts/package.sh; KEVRA_WINEPREFIX names the Wine prefix (by default
# the one of the x86-64 package tree).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() {
  echo "ok: $*"
}

if dpkg-query -W -f='${Status}' kevra 2>/dev/null | grep -q 'installed'; then
  echo "the package kevra is installed already; remove it before this test" >&2
  exit 2
fi

bash scripts/package.sh

version="$(sed -n 's/^project(Kevra VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
echo "== the project's version: $version"
scratch="$(mktemp -d)"
cleanup() {
  if dpkg-query -W kevra >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y kevra >/dev/null 2>&1 || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# A program's output with the line ends of either platform taken off.
output_of() {
  "$@" | tr -d '\r'
}

echo "== the Debian package"
deb="dist/kevra_${version}_amd64.deb"
[ -f "$deb" ] || { echo "no $deb in dist/" >&2; exit 1; }

lintian --fail-on error --tag-display-limit 0 "$deb" && pass "lintian reports no error" || fail "lintian reports errors"
# dpkg-shlibdeps names the C library for any program; a hand-written list might not.
depends="$(dpkg-deb --field "$deb" Depends)"
for library in libc6 libqt6widgets6 libcurl4; do
  [[ "$depends" == *"$library "* ]] && pass "it depends on $library" || fail "Depends lacks $library: $depends"
done
# Named by hand, without a version: the whole entry between commas.
for package in qt6-qpa-plugins qt6-translations-l10n; do
  [[ ", $depends," == *", $package,"* ]] && pass "it depends on $package" || fail "Depends lacks $package: $depends"
done

DEBIAN_FRONTEND=noninteractive apt-get install -y "./$deb" >"$scratch/apt-install.log" 2>&1 \
  || { cat "$scratch/apt-install.log" >&2; echo "apt-get install failed" >&2; exit 1; }
[ "$(dpkg-query -W -f='${Version}' kevra)" = "$version" ] && pass "kevra $version is installed" \
  || fail "installed version $(dpkg-query -W -f='${Version}' kevra), not $version"
dpkg-query -L kevra >"$scratch/files"

for program in kevra kevra-cli; do
  if ldd "/usr/bin/$program" | grep -q 'not found'; then
    fail "$program misses libraries: $(ldd "/usr/bin/$program" | grep 'not found')"
  else
    pass "$program finds every library it links"
  fi
done
[ "$(output_of /usr/bin/kevra-cli --version)" = "kevra-cli $version" ] && pass "kevra-cli --version" \
  || fail "kevra-cli --version says '$(output_of /usr/bin/kevra-cli --version)'"
help="$(output_of /usr/bin/kevra-cli --help)" && [[ "$help" == "usage: kevra-cli "* ]] && pass "kevra-cli --help" \
  || fail "kevra-cli --help says '$help'"

desktop=/usr/share/applications/org.kevra.Kevra.desktop
metainfo=/usr/share/metainfo/org.kevra.Kevra.metainfo.xml
desktop-file-validate "$desktop" && pass "desktop-file-validate" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 && pass "appstreamcli validate" \
  || { cat "$scratch/appstream.log" >&2; fail "appstreamcli validate $metainfo"; }
icon="$(sed -n 's/^Icon=//p' "$desktop")"
for size in 16 24 32 48 64 128 256; do
  png="/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  file "$png" | grep -q "PNG image data, $size x $size," && pass "the ${size}x${size} icon" \
    || fail "$png is not a ${size}x${size} PNG: $(file "$png")"
done
[ -f "/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] && pass "the scalable icon" || fail "no scalable icon"
for page in kevra kevra-cli; do
  man_page="/usr/share/man/man1/$page.1.gz"
  zcat "$man_page" 2>/dev/null | grep -q "^\.TH .*\"Kevra $version\"" && pass "the manual page of $page" \
    || fail "$man_page is missing or names another version"
done

DEBIAN_FRONTEND=noninteractive apt-get purge -y kevra >"$scratch/apt-purge.log" 2>&1 \
  || { cat "$scratch/apt-purge.log" >&2; fail "apt-get purge kevra"; }
dpkg-query -W kevra >/dev/null 2>&1 && fail "dpkg still knows kevra after the purge"
# What remains may only be a folder that another package owns too or that holds
# files of others.
left=()
while IFS= read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  if [ -d "$path" ] && { dpkg-query -S "$path" >/dev/null 2>&1 || [ -n "$(ls -A "$path")" ]; }; then
    continue
  fi
  left+=("$path")
done <"$scratch/files"
[ ${#left[@]} -eq 0 ] && pass "purging leaves none of its files" || fail "left after the purge: ${left[*]}"

echo "== the Windows zips"
for arch in x86_64 i686; do
  zip="dist/kevra-${version}-windows-$arch.zip"
  folder="$scratch/$arch"
  mkdir -p "$folder"
  unzip -q "$zip" -d "$folder" || { fail "cannot unpack $zip"; continue; }
  top="$folder/kevra-${version}-windows-$arch"
  for name in README.txt LICENSE.txt; do
    [ -s "$top/$name" ] && pass "$arch: $name" || fail "$zip lacks $name"
  done
  case "$arch" in
    x86_64) machine="x86-64" ;;
    i686) machine="Intel 80386" ;;
  esac
  for program in kevra kevra-cli; do
    exe="$top/$program.exe"
    file "$exe" | grep -q "$machine" && pass "$arch: $program.exe is an $machine program" \
      || fail "$exe: $(file "$exe" 2>&1)"
    strings="$(wrestool --extract --raw --type=16 "$exe" 2>/dev/null | strings -e l | tr '\n' '|')"
    [[ "$strings" == *"|ProductName|Kevra|"* && "$strings" == *"|ProductVersion|$version|"* \
      && "$strings" == *"|FileDescription|Kevra "* ]] && pass "$arch: $program.exe names product, version and description" \
      || fail "$exe: version resource '$strings'"
    wrestool --list --type=14 "$exe" 2>/dev/null | grep -q group_icon && pass "$arch: $program.exe carries the icon" \
      || fail "$exe carries no icon"
  done
done

export KEVRA_WINEPREFIX="${KEVRA_WINEPREFIX:-$root/${KEVRA_PACKAGE_BUILD:-build/package-}win64/wineprefix}"
cli="$scratch/x86_64/kevra-${version}-windows-x86_64/kevra-cli.exe"
said="$(output_of cmake/wine-run.sh "$cli" --version 2>/dev/null)" && [ "$said" = "kevra-cli $version" ] \
  && pass "kevra-cli.exe --version under Wine" || fail "kevra-cli.exe --version under Wine says '$said'"

if [ "$failures" -gt 0 ]; then
  echo "$failures package checks failed" >&2
  exit 1
fi
echo "every package check passed"
