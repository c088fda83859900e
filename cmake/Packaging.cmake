# The Debian package: the two programs in /usr/bin, the sound, help pages,
# wheel tables and databases in /usr/share/pelmora, a desktop entry and the
# icon. `pelmora` started outside a program folder of its own makes one in
# the player's data folder from /usr/share/pelmora on its first start.
#   cmake --build build/release --target package
if(NOT PELMORA_BUILD_GUI)
  return()
endif()

include(GNUInstallDirs)
install(TARGETS pelmora pelmora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(pelmora_share ${CMAKE_INSTALL_DATADIR}/pelmora)
install(FILES
  ${PROJECT_SOURCE_DIR}/resources/sound/pelmora.wav
  ${PROJECT_SOURCE_DIR}/resources/help/pelmora.html
  ${PROJECT_SOURCE_DIR}/resources/pelmora.txt
  DESTINATION ${pelmora_share})
# Whatever tables and databases are there when the package is made.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/tables/ DESTINATION ${pelmora_share}/tables
  FILES_MATCHING PATTERN "*.wl[567]")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/data/ DESTINATION ${pelmora_share}/data
  FILES_MATCHING PATTERN "*.db[567]")
install(FILES ${PROJECT_SOURCE_DIR}/resources/pelmora.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/pictures/icon0.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME pelmora.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lottery wheels, tickets and drawing histories")
set(CPACK_PACKAGE_DESCRIPTION
  "Pelmora turns wheeling systems into lottery ticket sets, keeps the history of each game's drawings, checks tickets against winning numbers and analyses the history.")
set(CPACK_PACKAGE_CONTACT "Pelmora <pelmora@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The Qt 6 libraries the programs link, found from the programs themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
