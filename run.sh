#!/usr/bin/env bash
# Installs what the build needs, builds the release configuration and plays the sample game headlessly
# with its own autoplay script (menu, a won level, the downhill ride lost, continued and won, a lost
# timed track continued), then prints the summary. The demo run keeps its saves in a fresh temporary
# folder, so every run starts as a new player; pass your own options (for instance `--data-dir DIR`)
# to change that.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh
cmake --preset release
cmake --build --preset release
if [ "$#" -eq 0 ]; then
  data="$(mktemp -d)"
  trap 'rm -rf "$data"' EXIT
  set -- --headless --autoplay --seconds 80 --data-dir "$data"
fi
./build/release/apps/casualkit/casualkit run "$@"
