# `cpack -G DEB` in a release build folder: one Debian package with the program, the static libraries,
# the headers, the CMake and pkg-config files, the sample game and the docs, installed under /usr.
set(CPACK_PACKAGE_NAME casualkit)
set(CPACK_PACKAGE_VENDOR "casualkit developers")
set(CPACK_PACKAGE_CONTACT "casualkit maintainers <maintainers@users.noreply.c-seed-c2c4dbf5.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D mobile game kit: game logic, engine layer and the casualkit program")
set(CPACK_PACKAGE_DESCRIPTION
  "The game logic of a casual 3D mobile game and the engine layer it runs on, as static C++20 libraries
with their headers, a CMake package (find_package(casualkit CONFIG)) and a pkg-config file; the
casualkit program, which runs, validates and describes game folders; and a sample game.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# What the program and the static libraries need at run time: the program's own libraries, as
# dpkg-shlibdeps reports them on Debian 12, and fmt, which the libraries' link interface names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.34), libstdc++6 (>= 11), libgcc-s1 (>= 3.0), libssl3 (>= 3.0.0), libbullet3.24 (>= 3.24+dfsg), libfmt9, libtinygltf2d, libstb0, libsdl2-2.0-0 (>= 2.0.10), libegl1, libopengl0")
# Building a game on the kit also needs the headers and link files of those packages (the CMake
# package finds them).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libglm-dev, libfmt-dev, libssl-dev, libbullet-dev, libtinygltf-dev, libstb-dev, libgl1-mesa-dri, fonts-dejavu-core")
include(CPack)
