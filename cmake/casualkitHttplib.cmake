# casualkit::httplib: Debian's prebuilt cpp-httplib (libcpp-httplib-dev), which the platform layer's
# web requests, the services program and the tests' local servers use. Its header must be read with
# the same feature macros the library was built with (HTTPS, zlib, brotli), or the two disagree on
# its classes' layout; the target carries them, for the build and for the installed package config.
find_library(CK_HTTPLIB_LIBRARY cpp-httplib REQUIRED)
if(NOT TARGET casualkit::httplib)
  add_library(casualkit::httplib INTERFACE IMPORTED)
  target_link_libraries(casualkit::httplib INTERFACE ${CK_HTTPLIB_LIBRARY})
  target_compile_definitions(casualkit::httplib INTERFACE
    CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT CPPHTTPLIB_BROTLI_SUPPORT)
endif()
