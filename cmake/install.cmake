# make install / make deb: the programs on the PATH, the sample exercise under
# share/pnx (where `pnx --setup` finds it, relative to the program) and the
# manual pages.
include(GNUInstallDirs)

# `make install` and `make deb` build the programs first; cpack itself must not
# rebuild the tree (the package test runs beside the other tests).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

foreach(program pnx pnxcalc)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The build's kit folder also holds the build system's own files.
install(DIRECTORY ${CMAKE_BINARY_DIR}/kit/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pnx
  PATTERN CMakeFiles EXCLUDE
  PATTERN Makefile EXCLUDE
  PATTERN "*.cmake" EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/man/pnx.1 ${CMAKE_SOURCE_DIR}/man/pnxcalc.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pnx)
if(PROJECT_VERSION)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
else()
  set(CPACK_PACKAGE_VERSION 2.2.0)
endif()
set(CPACK_PACKAGE_CONTACT "PNX maintainers <pnx@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode calculator for a collective-bargaining exercise")
set(CPACK_PACKAGE_DESCRIPTION "PNX is a full-screen, keyboard-driven calculator in which an instructor,
a management team and a union team build contract proposals and watch a
cost model project what they cost; pnxcalc runs the model without the
screen. The sample exercise is in /usr/share/pnx, and
pnx --setup DIR [--side union|management] copies it into a folder of
one's own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
find_program(PNX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(PNX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libncursesw6 | libncurses6")
endif()
include(CPack)
