# What `cmake --install` lays out and what `cpack -G DEB` packs:
#   bin/paveno, bin/paveno-cli
#   share/paveno/dados/   the reference database and an empty declaration database, from which
#                         each user's own data folder is seeded (src/platform/paths.h)
#   share/paveno/help/    the help pages
#   share/applications/paveno.desktop and share/icons/hicolor/*/apps/paveno.{svg,png}
#   share/man/man1/paveno.1.gz, paveno-cli.1.gz  written from the programs' own --version and --help
#   share/doc/paveno/copyright, changelog.gz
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

# Manual pages and the package's documents, compressed as Debian wants them (gzip -n: no name
# or time stamp inside, so that two builds give the same bytes).
set(_docs ${CMAKE_BINARY_DIR}/docs)
set(_pages)
foreach(_program paveno paveno-cli)
  add_custom_command(
    OUTPUT ${_docs}/${_program}.1.gz
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${_program}>
            -DTEMPLATE=${CMAKE_SOURCE_DIR}/packaging/man/${_program}.1.in -DOUTPUT=${_docs}/${_program}.1
            -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMAND gzip -9nf ${_docs}/${_program}.1
    DEPENDS ${_program} ${CMAKE_SOURCE_DIR}/packaging/man/${_program}.1.in ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Writing the manual page of ${_program}")
  list(APPEND _pages ${_docs}/${_program}.1.gz)
endforeach()
add_custom_command(
  OUTPUT ${_docs}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${_docs}/changelog
  COMMAND gzip -9nf ${_docs}/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
add_custom_target(paveno_docs ALL DEPENDS ${_pages} ${_docs}/changelog.gz)
install(FILES ${_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${_docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/paveno)

# The package carries the program's own version text (paveno --version prints the same).
set(CPACK_PACKAGE_NAME paveno)
set(CPACK_PACKAGE_VERSION "2008.02.04")
set(CPACK_PACKAGE_VENDOR "Paveno")
# The maintainer of the package, as packaging/changelog and packaging/copyright name it.
set(PAVENO_PACKAGE_MAINTAINER "Equipe Paveno <paveno@vetu.gov.br>" CACHE STRING "Maintainer field of the package")
set(CPACK_PACKAGE_CONTACT "${PAVENO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Declaração Vetu do empregador: preparo, conferência, gravação e transmissão")
# The long description, in lines that Debian wants under 80 characters (CPack keeps the line
# breaks and puts the summary before them).
set(CPACK_PACKAGE_DESCRIPTION
    "Paveno prepares the yearly Vetu declaration of an employer: the responsible
person, the establishments and every employment link, checked field by field
and as a whole, written as declaration files and handed over to the
transmission program. paveno is the desktop program; paveno-cli does the same
work without windows, for batch work and diagnosis.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.vetu.gov.br")
# The libraries the executables link are found by dpkg-shlibdeps; what Qt loads at run time is
# named here: the SQLite driver, the platform plugins and Qt's own Portuguese texts, and the
# PostgreSQL driver that a folder joined to an office server uses.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_GENERATOR DEB)
include(CPack)
