# The desktop package: `cpack` in the build folder makes a Debian package with the game in
# /usr/games, its content in /usr/share/games/patrolcity, a desktop entry, an icon and AppStream
# metadata. The game finds the content from its own folder (PC_INSTALLED_CONTENT_DIR, relative),
# so `cmake --install` under any prefix gives a game that runs; its save stays per user.

set(PC_PACKAGE_VERSION 0.1.0)
set(PC_INSTALL_GAMEDIR games CACHE STRING "Folder of the game's executable, under the prefix")
set(PC_INSTALL_CONTENTDIR share/games/patrolcity CACHE STRING "Folder of the game's content, under the prefix")
file(RELATIVE_PATH pc_content_from_game /${PC_INSTALL_GAMEDIR} /${PC_INSTALL_CONTENTDIR})
target_compile_definitions(pc_main PRIVATE PC_INSTALLED_CONTENT_DIR="${pc_content_from_game}")

install(TARGETS patrolcity RUNTIME DESTINATION ${PC_INSTALL_GAMEDIR})
install(DIRECTORY content/ DESTINATION ${PC_INSTALL_CONTENTDIR})
# The package's prefix is fixed, so the desktop entry names the installed game by its path
# (a desktop session's PATH need not hold /usr/games).
set(PC_PACKAGE_PREFIX /usr)
set(PC_PACKAGE_GAME_PATH ${PC_PACKAGE_PREFIX}/${PC_INSTALL_GAMEDIR}/patrolcity)
configure_file(packaging/com.patrolcity.game.desktop.in packaging/com.patrolcity.game.desktop @ONLY)
configure_file(packaging/com.patrolcity.game.metainfo.xml.in packaging/com.patrolcity.game.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/com.patrolcity.game.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/com.patrolcity.game.metainfo.xml DESTINATION share/metainfo)
install(FILES packaging/com.patrolcity.game.png DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME patrolcity)
set(CPACK_PACKAGE_VERSION ${PC_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "Patrol City Studio")
set(CPACK_PACKAGE_CONTACT "Patrol City Studio <feedback@patrolcity.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D police action game by bike, boat, jeep, helicopter and on foot")
set(CPACK_PACKAGE_DESCRIPTION "A single-player police action game in a 3D city: chases on the police bike,\n\
the harbour by boat, the island with the police dog, the jeep, the helicopter and missions on\n\
foot. Levels pay coins for vehicles, paints, officers and guns.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${PC_PACKAGE_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries from what the executable links; the interface's letters from DejaVu.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
