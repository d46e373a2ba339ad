#!/usr/bin/env python3
"""Checks the walls between the kit's modules and names every include that breaks one.

The engine's modules may include only the modules their row of the table in docs/engine.md names
(platform, the layer below the engine, is open to all of them). Bullet's headers are included only
in engine/physics/internal/, and nothing outside the physics module includes that folder. The JSON
library stays in the sources of the platform layer, the engine's data and app modules, the program,
the tests and the benchmarks, and out of every header. In src/, tinygltf's and stb_image's headers
are included only by the render module's glTF and image readers. The platform layer includes no engine
or game header, and the engine no game folder's. The viewer (apps/viewer/) sees the engine's public
headers and the platform layer only, never a game folder or physics/internal/; the window, OpenGL, EGL
and ImGui headers stay inside it.

Usage: scripts/check-layout.py [REPOSITORY]   (exit 1 when a wall is broken)
"""

import pathlib
import re
import sys

# The engine's modules, lowest first, and the engine modules each may include besides itself.
ENGINE_MODULES = {
    "core": set(),
    "scene": {"core"},
    "data": {"scene", "core"},
    "physics": {"data", "scene", "core"},
    "physics/internal": {"physics", "data", "scene", "core"},
    "render": {"data", "scene", "core"},
    "camera": {"render", "data", "scene", "core"},
    "ui": {"camera", "render", "data", "scene", "core"},
    "tween": {"ui", "camera", "render", "data", "scene", "core"},
    "animation": {"ui", "camera", "render", "data", "scene", "core"},
    "audio": {"ui", "camera", "render", "data", "scene", "core"},
    "input": {"ui", "camera", "physics", "data", "scene", "core"},
}
ENGINE_MODULES["app"] = set(ENGINE_MODULES) - {"physics/internal"}

# The app-side folders beside the engine's modules, and the kit headers each may include.
VIEWER_FOLDER = ("apps", "viewer")
VIEWER_MAY_INCLUDE = ("casualkit/engine/", "casualkit/platform/")
# Window, graphics and inspector headers: the viewer's alone.
GRAPHICS = re.compile(r"^(SDL\.h|SDL_\w+\.h|SDL2/|GL/|GLES\d?/|EGL/|KHR/|imgui|backends/imgui_impl_)")

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
BULLET = re.compile(r"^(bt[A-Z]\w*\.h|btBullet\w*\.h|BulletCollision/|BulletDynamics/|BulletSoftBody/|LinearMath/)")
NLOHMANN = re.compile(r"^nlohmann/")
# The render module's two readers are the only sources of the kit's libraries that see these headers.
READER_HEADERS = {
    "tiny_gltf.h": "src/engine/render/GltfMeshReader.cpp",
    "stb_image.h": "src/engine/render/Texture.cpp",
}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def engine_module(relative):
    """The engine module of a path under src/engine/, or None."""
    parts = relative.parts
    if len(parts) < 3 or parts[0] != "src" or parts[1] != "engine":
        return None
    if parts[2] == "physics" and len(parts) > 4 and parts[3] == "internal":
        return "physics/internal"
    return parts[2]


def included_engine_module(include):
    """The engine module a "casualkit/engine/..." include names, or None."""
    parts = include.split("/")
    if len(parts) < 4 or parts[0] != "casualkit" or parts[1] != "engine":
        return None
    if parts[2] == "physics" and len(parts) > 4 and parts[3] == "internal":
        return "physics/internal"
    return parts[2]


def nlohmann_allowed(relative):
    parts = relative.parts
    if relative.suffix not in {".cpp", ".cc"}:
        return False
    if parts[0] in {"apps", "tests", "bench"}:
        return True
    if parts[:2] == ("src", "platform"):
        return True
    return parts[:3] in {("src", "engine", "data"), ("src", "engine", "app")}


def check_file(root, path):
    relative = path.relative_to(root)
    module = engine_module(relative)
    in_viewer = relative.parts[:2] == VIEWER_FOLDER
    in_physics = module in {"physics", "physics/internal"}
    in_platform = relative.parts[:2] == ("src", "platform")
    problems = []
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        include = match.group(1)
        where = f"{relative}:{number}: includes {include}"
        if BULLET.match(include) and module != "physics/internal":
            # Plain Bullet is the baseline of these benchmarks.
            if relative.as_posix() not in ("bench/physics_boxes.cpp", "bench/trigger_storm.cpp"):
                problems.append(f"{where}: Bullet is included only in src/engine/physics/internal/")
        if NLOHMANN.match(include) and not nlohmann_allowed(relative):
            problems.append(f"{where}: the JSON library stays in the sources of platform, engine/data, "
                            "engine/app, apps, tests and bench")
        reader = READER_HEADERS.get(include)
        if reader and relative.parts[0] == "src" and relative.as_posix() != reader:
            problems.append(f"{where}: {include} is included only in {reader}")
        if GRAPHICS.match(include) and not in_viewer:
            problems.append(f"{where}: window, OpenGL and ImGui headers stay in apps/viewer/")
        if in_viewer and include.startswith("casualkit/") and not include.startswith(VIEWER_MAY_INCLUDE):
            problems.append(f"{where}: the viewer includes engine public headers and the platform layer only")
        if in_viewer and NLOHMANN.match(include):
            problems.append(f"{where}: the viewer reads no JSON of its own")
        target = included_engine_module(include)
        if target == "physics/internal" and (not in_physics or in_viewer):
            problems.append(f"{where}: physics/internal/ is private to the physics module")
        if in_platform and include.startswith("casualkit/") and not include.startswith("casualkit/platform/"):
            problems.append(f"{where}: the platform layer includes no engine or game header")
        if module is not None and include.startswith("casualkit/") and not include.startswith(
                ("casualkit/engine/", "casualkit/platform/")):
            problems.append(f"{where}: the engine includes no game folder")
        if module is not None and target is not None and target != module:
            allowed = ENGINE_MODULES.get(module)
            if allowed is None:
                problems.append(f"{where}: src/engine/{module}/ is not a module of the table")
            elif target not in allowed:
                names = ", ".join(sorted(allowed)) or "no other engine module"
                problems.append(f"{where}: engine/{module} may include {names}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = []
    files = 0
    for folder in ("src", "apps", "tests", "bench"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                files += 1
                problems.extend(check_file(root, path))
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layout: {len(problems)} broken wall(s) in {files} files")
        return 1
    print(f"check-layout: {files} files keep the module walls")
    return 0


if __name__ == "__main__":
    sys.exit(main())
