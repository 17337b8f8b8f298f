#!/usr/bin/env bash
# Compiler launcher for the clang fuzz build. The project compiles with
# -fexec-charset=GB18030 so that string literals are GBK bytes; clang knows no
# execution character set but UTF-8. It keeps the bytes of a literal that is not
# valid UTF-8 as they stand, though, so a source file whose literals hold non-ASCII
# characters is compiled from a GB18030 copy, which gives the same bytes as gcc.
# Files with u8"" or u"" literals, which must stay UTF-8, are compiled as they are.
set -euo pipefail

args=()
source_file=""
object_file=""
previous=""
for arg in "$@"; do
  if [ "$arg" = "-fexec-charset=GB18030" ]; then
    continue
  fi
  [ "$previous" = "-c" ] && source_file="$arg"
  [ "$previous" = "-o" ] && object_file="$arg"
  args+=("$arg")
  previous="$arg"
done

if [ -n "$source_file" ] && [ -n "$object_file" ] && LC_ALL=C grep -q '[^[:print:][:space:]]' "$source_file" &&
    ! grep -qE '(^|[^A-Za-z0-9_])(u8|u|U)"' "$source_file"; then
  copy="$object_file.gb18030.cpp"
  iconv -f UTF-8 -t GB18030 "$source_file" >"$copy"
  for i in "${!args[@]}"; do
    [ "${args[$i]}" = "$source_file" ] && args[$i]="$copy"
  done
  args+=(-iquote "$(dirname "$source_file")" -Wno-invalid-source-encoding)
fi
exec "${args[@]}"
