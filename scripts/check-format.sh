#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the repository differs from what .clang-format makes of
# it (Debian's clang-format-14). `scripts/check-format.sh --fix` rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
if ! command -v "$format" >/dev/null 2>&1; then
  echo "check-format: $format is missing (scripts/setup-deps.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files -- '*.h' '*.cpp' 2>/dev/null || find src apps tests bench -name '*.h' -o -name '*.cpp')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
# One run over every file; each place that differs is reported as "FILE:LINE:COLUMN: error: ...".
mapfile -t differ < <("$format" --dry-run --Werror "${files[@]}" 2>&1 |
                      sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ ${#differ[@]} -gt 0 ]; then
  echo "check-format: ${#differ[@]} file(s) differ from .clang-format (scripts/check-format.sh --fix):" >&2
  printf '  %s\n' "${differ[@]}" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
