# casualkit::Bullet: the Bullet libraries CMake's FindBullet module found (BULLET_LIBRARIES), as one
# target. The engine library links it; the build and the installed package config both make it here,
# so that a game linking the installed engine gets the same libraries the kit was built with.
if(NOT TARGET casualkit::Bullet)
  add_library(casualkit::Bullet INTERFACE IMPORTED)
  # target_link_libraries, not the property itself: BULLET_LIBRARIES may hold optimized / debug pairs.
  target_link_libraries(casualkit::Bullet INTERFACE ${BULLET_LIBRARIES})
endif()
