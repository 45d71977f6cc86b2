# What the Linux package installs and how CPack makes it: the programs on the
# PATH, the desktop entry, the documents and the example game folder with its
# programs packed. scripts/package-linux.sh builds and packs it into dist/.
include(GNUInstallDirs)

install(TARGETS kirimine-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(KIRIMINE_DESKTOP)
  install(TARGETS kirimine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/../packaging/linux/kirimine.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

file(GLOB KIRIMINE_DOCS ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${KIRIMINE_DOCS}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kirimine)
# The example folder as the build leaves it (programs in stored form).
install(DIRECTORY ${PROJECT_BINARY_DIR}/examples/game
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kirimine/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kirimine)
set(CPACK_PACKAGE_VERSION 1.3.0)
set(CPACK_PACKAGE_CONTACT "kirimine developers <kirimine@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Data change program for the strategy game Kirimine")
set(CPACK_PACKAGE_DESCRIPTION
  "Menus, small programs and settings texts beside the program say which of the\n\
game's data files and which memory of the running game are changed. Holds the\n\
window (kirimine), the command-line program (kirimine-cli), the documents and\n\
an example game folder in /usr/share/kirimine/examples/game.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; what the programs load at run time
# without linking it (the Qt platform plugins, the Japanese font) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(KIRIMINE_DESKTOP)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic")
endif()

include(CPack)
