# casualkit::stb: Debian's prebuilt stb library (libstb-dev), whose image loader the render module's
# texture reader calls. stb ships a pkg-config file but no CMake package, so the library and its header
# folder are looked up here, for the build and for the installed package config alike. The target
# carries the library only: the header folder is CK_STB_INCLUDE_DIR, given to the one source that
# includes stb_image.h, so that no other file sees stb's headers.
find_library(CK_STB_LIBRARY stb REQUIRED)
find_path(CK_STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
if(NOT TARGET casualkit::stb)
  add_library(casualkit::stb INTERFACE IMPORTED)
  target_link_libraries(casualkit::stb INTERFACE ${CK_STB_LIBRARY})
endif()
