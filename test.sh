#!/usr/bin/env bash
# Installs what the build needs, checks the walls between the modules and the formatting, builds the
# sanitizer configuration and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-deps.sh
./scripts/check-layout.py
./scripts/check-format.sh
cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$(nproc)"
