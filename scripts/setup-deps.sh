#!/usr/bin/env bash
# Installs the Debian packages casualkit builds against. Idempotent: packages already present are
# left alone, and the package lists are refreshed only when something has to be installed and the
# first attempt cannot find it.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libglm-dev libbullet-dev nlohmann-json3-dev libssl-dev openssl libfmt-dev libcli11-dev
  libcpp-httplib-dev
  libtinygltf-dev libstb-dev  # glTF meshes and PNG / JPEG textures (engine/render)
  libhowardhinnant-date-dev  # calendar dates: GCC 12's <chrono> cannot parse
  # casualkit view: window and input, OpenGL 3.3 core and EGL (surfaceless, offscreen), Mesa's
  # software driver, the inspector, PNG writing and font baking, the font texts are drawn with
  # (libgl-dev has the GL headers, libopengl-dev the GL library without GLX)
  libsdl2-dev libgl-dev libopengl-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libimgui-dev fonts-dejavu-core
  python3 clang-format-14  # scripts/check-layout.py; the tree follows .clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev  # the fuzz preset: clang with libFuzzer
  python3-distributed python3-cloudpickle python3-matplotlib  # casualkit sim (tools/sim)
)

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup-deps: all ${#packages[@]} packages present"
  exit 0
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup-deps: apt-get is not available on this machine." >&2
  echo "Install these packages (or their equivalents) with your system's package manager:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup-deps: not root and sudo is missing; run as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

echo "setup-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  # The package lists may be absent or stale on a fresh machine; refresh once and retry.
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
