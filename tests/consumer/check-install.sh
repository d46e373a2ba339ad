#!/usr/bin/env bash
# Installs a kit build into a temporary prefix and uses it the way a game outside this repository
# would: builds tests/consumer through find_package(casualkit CONFIG) and again through pkg-config,
# runs both, and runs the installed program on its bundled sample game.
# Usage: check-install.sh BUILD_DIR CXX_COMPILER
set -euo pipefail
build="$1"
cxx="$2"
here="$(cd "$(dirname "$0")" && pwd)"
src="$(cd "$here/../../src" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cd "$work"

fail() {
    echo "check-install: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

# Every public header at its casualkit/ path; the physics module's Bullet side stays private.
if ! diff <(cd "$src" && find . -name '*.h' ! -path './engine/physics/internal/*' | sort) \
          <(cd "$prefix/include/casualkit" && find . -type f | sort); then
    fail "the installed headers differ from src/ (< only in src/, > only installed)"
fi

# The CMake package, found through the prefix alone.
cmake -S "$here" -B consumer -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
found="$(sed -n 's/^casualkit_DIR:PATH=//p' consumer/CMakeCache.txt)"
[[ "$found" == "$prefix"/* ]] || fail "find_package found the kit in $found, not in $prefix"
cmake --build consumer >/dev/null
consumer/casualkit_consumer "$work/data-cmake"

# pkg-config answers with the prefix's folders, and its flags build the same game.
pcdir="$(dirname "$(find "$prefix" -name casualkit.pc)")"
flags="$(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs casualkit)"
echo "pkg-config: $flags"
[[ " $flags " == *" -I$prefix/include "* ]] || fail "pkg-config gives no -I$prefix/include"
[[ " $flags " == *" -L$prefix/"* ]] || fail "pkg-config gives no -L under $prefix"
# shellcheck disable=SC2086  # the flags are words
"$cxx" "$here/main.cpp" -o pkg-consumer $flags
./pkg-consumer "$work/data-pkg"

# The installed program plays the game installed beside it, not the source tree's.
report="$("$prefix/bin/casualkit" validate)"
echo "$report"
[[ "$report" == "$prefix/share/casualkit/game:"* ]] || fail "the installed program did not use $prefix/share/casualkit/game"
