# What `cmake --install` puts where (GNUInstallDirs), and the application's
# desktop entry, metadata and icons. An installed game finds its assets in
# <prefix>/share/quorvex and its GPU probe in <prefix>/libexec/quorvex.
set(QUORVEX_APP_ID org.quorvex.Quorvex)
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_subdirectory(tools/icons)
configure_file(data/${QUORVEX_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/data/${QUORVEX_APP_ID}.metainfo.xml @ONLY)

install(TARGETS quorvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quorvex-gpu-probe RUNTIME DESTINATION ${QUORVEX_LIBEXEC_SUBDIR})
# The packed atlas is the only copy of the sprites an installed game needs.
install(FILES ${ASSET_DIR}/atlas.pack ${ASSET_DIR}/manifest.json ${ASSET_DIR}/settings.ini DESTINATION ${QUORVEX_DATA_SUBDIR})
install(DIRECTORY ${ASSET_DIR}/rooms ${ASSET_DIR}/banner DESTINATION ${QUORVEX_DATA_SUBDIR} PATTERN .stamp EXCLUDE)
# The sounds as the builder encodes them; a WAV left by an older build stays behind.
install(DIRECTORY ${ASSET_DIR}/sounds DESTINATION ${QUORVEX_DATA_SUBDIR} FILES_MATCHING PATTERN "*.ogg")
install(FILES data/${QUORVEX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/data/${QUORVEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons PATTERN .stamp EXCLUDE)

if(QUORVEX_TESTS)
  # Installs into a scratch prefix, runs the desktop's validators on what it
  # put there, and plays a few headless frames from the installed tree alone.
  add_test(NAME install_validates_and_runs
           COMMAND ${PROJECT_SOURCE_DIR}/tests/platform/install_check.sh ${CMAKE_BINARY_DIR} ${QUORVEX_APP_ID})
  set_tests_properties(install_validates_and_runs PROPERTIES TIMEOUT 120)
endif()
