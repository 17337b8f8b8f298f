#!/usr/bin/env bash
# Builds Kevra's packages into dist/: the Debian package of the Linux build and the
# zips of the Windows x86-64 and i686 builds. Each comes from its own build tree, of
# which only the programs and their packaged files are built.
#
# The trees are build/package-{linux,win64,win32}; KEVRA_PACKAGE_BUILD gives them
# another beginning (KEVRA_PACKAGE_BUILD=build/ reuses the trees of scripts/test-all.sh).
# A tree made here leaves the tests out; one that exists keeps its settings.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

trees="${KEVRA_PACKAGE_BUILD:-build/package-}"
jobs="$(nproc)"
# The Debian changelog is dated by the last commit, so that the same commit gives the
# same package.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct)"
  export SOURCE_DATE_EPOCH
fi

rm -rf dist
mkdir -p dist
package() {  # tree cmake-args...
  local dir="$trees$1"; shift
  echo "== packaging $dir"
  if [ -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" >/dev/null
  else
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEVRA_TESTS=OFF "$@" >/dev/null
  fi
  cmake --build "$dir" -j "$jobs" --target kevra kevra-cli kevra_package_files
  rm -rf "$dir/packages"
  (cd "$dir" && cpack >/dev/null)
  cp "$dir"/packages/kevra[-_]* dist/
}

package linux
package win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake"
package win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake"
ls -l dist
