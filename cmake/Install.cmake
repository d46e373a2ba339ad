# What `cmake --install` puts under the prefix, and the files that let a game find it there:
# a CMake package (find_package(casualkit CONFIG)) and a pkg-config file. docs/install.md shows the
# resulting tree and how a game uses it.
include(CMakePackageConfigHelpers)

set(CK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/casualkit)

# The three static libraries, as casualkit::platform, casualkit::engine and casualkit::game.
set_target_properties(ck_platform PROPERTIES EXPORT_NAME platform)
set_target_properties(ck_engine PROPERTIES EXPORT_NAME engine)
set_target_properties(ck_game PROPERTIES EXPORT_NAME game)
install(TARGETS ck_platform ck_engine ck_game EXPORT casualkitTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT casualkitTargets NAMESPACE casualkit:: DESTINATION ${CK_INSTALL_CMAKEDIR})

# Every header at the path the code includes it by (casualkit/engine/scene/Component.h). The physics
# module's Bullet side is private: no public header includes it, and a game must not.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/casualkit
  FILES_MATCHING PATTERN "*.h"
  REGEX "/engine/physics/internal$" EXCLUDE)

install(TARGETS casualkit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/game/ DESTINATION ${CK_INSTALL_GAMEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/tools/sim/ DESTINATION ${CK_INSTALL_SIMDIR}
  PATTERN "__pycache__" EXCLUDE PATTERN "casualkit-sim" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/casualkitConfig.cmake.in
  ${PROJECT_BINARY_DIR}/casualkitConfig.cmake INSTALL_DESTINATION ${CK_INSTALL_CMAKEDIR})
# 0.x: a minor release may change the interface, so only the same minor version matches.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/casualkitConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/casualkitConfig.cmake
  ${PROJECT_BINARY_DIR}/casualkitConfigVersion.cmake
  ${CMAKE_CURRENT_LIST_DIR}/casualkitBullet.cmake
  ${CMAKE_CURRENT_LIST_DIR}/casualkitStb.cmake
  ${CMAKE_CURRENT_LIST_DIR}/casualkitHttplib.cmake
  DESTINATION ${CK_INSTALL_CMAKEDIR})

# pkg-config. The prefix is known only when installing (`cmake --install build --prefix P`), so the
# file is finished then: everything but the prefix now, the prefix by the install script, made
# absolute (a relative --prefix is a folder under the one the install runs in).
list(JOIN CK_SANITIZE_LINK_FLAGS " " CK_PC_LINK_FLAGS)
set(CK_PC_PREFIX "@CK_PC_INSTALL_PREFIX@")
configure_file(${CMAKE_CURRENT_LIST_DIR}/casualkit.pc.in ${PROJECT_BINARY_DIR}/casualkit.pc.in @ONLY)
install(CODE "
  get_filename_component(CK_PC_INSTALL_PREFIX \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  configure_file(\"${PROJECT_BINARY_DIR}/casualkit.pc.in\" \"${PROJECT_BINARY_DIR}/casualkit.pc\" @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/casualkit.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
