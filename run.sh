#!/usr/bin/env bash
# Installs what the build needs, builds the release configuration and runs the sample game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh
cmake --preset release
cmake --build --preset release
exec ./build/release/apps/casualkit/casualkit run "$@"
