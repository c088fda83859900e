# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: the two programs in /usr/bin, their manual pages, the
# sound, wheel tables and databases in /usr/share/pelmora, the help page,
# guide, copyright file and changelog in /usr/share/doc/pelmora, a desktop
# entry, the AppStream metainfo and the icons. `pelmora` started outside a
# program folder of its own makes one in the player's data folder from
# /usr/share/pelmora on its first start.
#
#   bash scripts/package          the hardened build a distribution makes, checked by lintian
#   cmake --build build/release --target package
#
# The section is "utils" with the programs in /usr/bin: Pelmora is a tool
# for players (wheels, checks and statistics over drawings), not a game one
# plays, so /usr/games and the "games" section do not fit it.
set(PELMORA_MAINTAINER "Pelmora Maintainers <maintainers@pelmora.example.org>" CACHE STRING
  "The package's Maintainer field and the changelog's sign-off, as \"Name <address>\"; set it to a real address when building a package to hand out")
set(PELMORA_HOMEPAGE "https://pelmora.example.org" CACHE STRING
  "The project's home page, for the metainfo's links and screenshot")

# The release date is the one NEWS gives the version.
file(STRINGS ${PROJECT_SOURCE_DIR}/NEWS news_heads REGEX "^Pelmora [^ ]+ \\(")
set(PELMORA_RELEASE_DATE "")
foreach(head IN LISTS news_heads)
  if(head MATCHES "^Pelmora ${PROJECT_VERSION} \\(([0-9-]+)\\)$")
    set(PELMORA_RELEASE_DATE ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT PELMORA_RELEASE_DATE)
  message(FATAL_ERROR "NEWS has no entry \"Pelmora ${PROJECT_VERSION} (YYYY-MM-DD)\" for the project's version")
endif()

set(pelmora_metadata ${CMAKE_BINARY_DIR}/metadata)
configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/org.pelmora.Pelmora.metainfo.xml.in
  ${pelmora_metadata}/org.pelmora.Pelmora.metainfo.xml @ONLY)

if(NOT PELMORA_BUILD_GUI)
  return()
endif()

include(GNUInstallDirs)
install(TARGETS pelmora pelmora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(HELP2MAN)
  # pelmora-setup is not in the package (the package installs Pelmora
  # itself); its page goes into the distribution folder beside it.
  install(FILES ${PELMORA_MAN_FOLDER}/pelmora.1.gz ${PELMORA_MAN_FOLDER}/pelmora-cli.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
set(pelmora_share ${CMAKE_INSTALL_DATADIR}/pelmora)
install(FILES ${PROJECT_SOURCE_DIR}/resources/sound/pelmora.wav DESTINATION ${pelmora_share})
# Whatever tables and databases are there when the package is made.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/tables/ DESTINATION ${pelmora_share}/tables
  FILES_MATCHING PATTERN "*.wl[567]")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/data/ DESTINATION ${pelmora_share}/data
  FILES_MATCHING PATTERN "*.db[567]")

# The program shows its help page from its own resources; these are for
# reading without it.
set(pelmora_doc ${CMAKE_INSTALL_DATADIR}/doc/pelmora)
install(FILES
  ${PROJECT_SOURCE_DIR}/resources/help/pelmora.html
  ${PROJECT_SOURCE_DIR}/resources/pelmora.txt
  DESTINATION ${pelmora_doc})
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${pelmora_doc})
add_custom_command(OUTPUT ${pelmora_metadata}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DNEWS=${PROJECT_SOURCE_DIR}/NEWS -DOUTPUT=${pelmora_metadata}/changelog.gz
    "-DMAINTAINER=${PELMORA_MAINTAINER}" -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/NEWS ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
  COMMENT "Writing the package's changelog from NEWS"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${pelmora_metadata}/changelog.gz)
install(FILES ${pelmora_metadata}/changelog.gz DESTINATION ${pelmora_doc})

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/org.pelmora.Pelmora.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pelmora_metadata}/org.pelmora.Pelmora.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/icons/pelmora-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pelmora.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/icons/pelmora.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lottery wheels, tickets and drawing histories")
# Debian's long description: lines of at most 80 characters (CPack puts the
# summary above it and a blank before each line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pelmora turns wheeling systems into lottery ticket sets, keeps the history
of each game's drawings, checks tickets against winning numbers and
analyses the history: frequencies, pairs, skips, clusters and the past
performance of a ticket set. It verifies, repairs and makes wheels, and
prints tickets and charts.
.
pelmora-cli offers the same on the command line, as text or JSON.")
set(CPACK_PACKAGE_CONTACT "${PELMORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PELMORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PELMORA_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt 6 libraries the programs link, found from the programs themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opening web links of the help page and the PDF files it writes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
