#!/usr/bin/env bash
# Installs what the build needs, builds the sanitizer configuration and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh
cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"
