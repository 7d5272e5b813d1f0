# Debian packages of the game and of the score server, one per install
# component: `cpack -G DEB --config build/CPackConfig.cmake` in the build
# folder writes quorvex_<version>_<arch>.deb and quorvex-server_<...>.deb.
# Their library dependencies come from dpkg-shlibdeps, so they name exactly
# the Debian packages the binaries load, and the game's two loaded on demand
# are named beside them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VENDOR "The Quorvex developers")
set(CPACK_PACKAGE_CONTACT "The Quorvex developers <quorvex@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME quorvex)
# libcurl (for a score server of the player's own) and SDL_image (JPEG banners,
# screenshots) are loaded when needed, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libcurl4 (>= 7.87), libsdl2-image-2.0-0 (>= 2.6)")
set(CPACK_COMPONENT_GAME_DESCRIPTION "Portrait arcade jumper: steer a bouncing fruit up an endless climb")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME quorvex-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "Score server of the Quorvex game, on SQLite or PostgreSQL")
include(CPack)

if(QUORVEX_TESTS)
  # Builds both packages, installs them with apt-get, plays the installed game
  # headless and asks the installed server for its health, then removes them.
  # It changes the machine's packages, so it runs only as root (CI) and skips
  # elsewhere.
  add_test(NAME packages_install_and_run
           COMMAND ${PROJECT_SOURCE_DIR}/tests/packages/install_packages_check.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(packages_install_and_run PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
endif()
