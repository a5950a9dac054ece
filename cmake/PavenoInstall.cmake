# What `cmake --install` lays out and what `cpack -G DEB` packs:
#   bin/paveno, bin/paveno-cli
#   share/paveno/dados/   the reference database and an empty declaration database, from which
#                         each user's own data folder is seeded (src/platform/paths.h)
#   share/paveno/help/    the help pages
#   share/applications/paveno.desktop and share/icons/hicolor/*/apps/paveno.{svg,png}
# Included from src/CMakeLists.txt, where the data targets are defined.
include(GNUInstallDirs)

install(TARGETS paveno paveno-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PAVENO_DATA_DIR}/referencia.db ${PAVENO_SHIPPED_DIR}/paveno.db
        DESTINATION ${CMAKE_INSTALL_DATADIR}/paveno/dados)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/paveno/help)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/paveno.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/paveno.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(_size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/paveno-${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME paveno.png)
endforeach()

# The package carries the program's own version text (paveno --version prints the same).
set(CPACK_PACKAGE_NAME paveno)
set(CPACK_PACKAGE_VERSION "2008.02.04")
set(CPACK_PACKAGE_VENDOR "Paveno")
set(CPACK_PACKAGE_CONTACT "Paveno <paveno@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Declaração Vetu do empregador: preparo, conferência, gravação e transmissão")
set(CPACK_PACKAGE_DESCRIPTION
    "Paveno prepares the yearly Vetu declaration of an employer (desktop program and paveno-cli).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.vetu.gov.br")
# The libraries the executables link are found by dpkg-shlibdeps; what Qt loads at run time is
# named here: the SQLite driver, the platform plugins and Qt's own Portuguese texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_GENERATOR DEB)
include(CPack)
