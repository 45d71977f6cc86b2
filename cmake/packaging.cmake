# What the Linux package installs and how CPack makes it: the programs on the
# PATH, the demo game, the desktop entry and its icon, the manual pages, the
# documents with their folder layout (README's links lead into docs/), the
# Debian copyright and changelog, and the example game folder made afresh
# from its sources. scripts/package-linux.sh builds and packs it into dist/.
include(GNUInstallDirs)

set(KIRIMINE_DEB_MAINTAINER "kirimine maintainers <maintainers@users.noreply.c-seed-bd0994cb.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(KIRIMINE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging/linux)
set(KIRIMINE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kirimine)

install(TARGETS kirimine-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(KIRIMINE_DESKTOP)
  install(TARGETS kirimine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${KIRIMINE_PACKAGING_DIR}/kirimine.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/src/app/icon/kirimine.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()

# The demo game lies beside the tool's own files; the command on the PATH
# starts it on the installed example's records, under its own name.
install(TARGETS kirimine-demo-game RUNTIME DESTINATION ${CMAKE_INSTALL_LIBDIR}/kirimine)
install(PROGRAMS ${KIRIMINE_PACKAGING_DIR}/kirimine-demo-game DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages and the Debian changelog, compressed as Debian wants them
# (gzip -9n: no name, no time, so that two builds give the same bytes).
set(KIRIMINE_GZIPPED)
foreach(page kirimine.1 kirimine-cli.1 kirimine-demo-game.1 changelog)
  set(gz ${CMAKE_CURRENT_BINARY_DIR}/packaging/${page}.gz)
  add_custom_command(OUTPUT ${gz}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
                     COMMAND gzip -9n -c ${KIRIMINE_PACKAGING_DIR}/${page} > ${gz}
                     DEPENDS ${KIRIMINE_PACKAGING_DIR}/${page})
  list(APPEND KIRIMINE_GZIPPED ${gz})
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${KIRIMINE_GZIPPED})
set(KIRIMINE_MAN_PAGES ${CMAKE_CURRENT_BINARY_DIR}/packaging/kirimine-cli.1.gz
    ${CMAKE_CURRENT_BINARY_DIR}/packaging/kirimine-demo-game.1.gz)
if(KIRIMINE_DESKTOP)
  list(APPEND KIRIMINE_MAN_PAGES ${CMAKE_CURRENT_BINARY_DIR}/packaging/kirimine.1.gz)
endif()
install(FILES ${KIRIMINE_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${KIRIMINE_DOC_DIR}
        RENAME changelog.Debian.gz)
install(FILES ${KIRIMINE_PACKAGING_DIR}/copyright DESTINATION ${KIRIMINE_DOC_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/README.ja.md DESTINATION ${KIRIMINE_DOC_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs DESTINATION ${KIRIMINE_DOC_DIR}
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png")

# The example folder is packed afresh into the package, never taken from the
# build's copy, which runs of the menu change.
install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" -DSOURCE=${PROJECT_SOURCE_DIR}/examples/game
  \"-DDEST=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/kirimine/examples/game\"
  -DGAME=kirimine-demo-game -DCLI=$<TARGET_FILE:kirimine-cli> -P ${PROJECT_SOURCE_DIR}/examples/pack_example.cmake
  COMMAND_ERROR_IS_FATAL ANY)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kirimine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KIRIMINE_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Data change program for the strategy game Kirimine")
set(CPACK_PACKAGE_DESCRIPTION
  "Menus, small programs and settings texts beside the program say which of the\n\
game's data files and which memory of the running game are changed. Holds the\n\
window (kirimine), the command-line program (kirimine-cli), a small demo game\n\
to try memory changes on (kirimine-demo-game), the documents and an example\n\
game folder in /usr/share/kirimine/examples/game.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The first Debian packaging of this version (1.3.0-1): its changelog is
# packaging/linux/changelog, installed as changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KIRIMINE_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; what the programs load at run time
# without linking it (the Qt platform plugins, the Japanese font) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(KIRIMINE_DESKTOP)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic")
endif()

include(CPack)
