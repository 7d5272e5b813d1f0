# The browser build: the same game sources compiled by emscripten, with the
# WebAssembly SDL2, SDL2_image, SDL2_mixer, LZ4 and zstd that scripts/web.sh built
# from Debian's sources (QUORVEX_WEB_DEPS) and the assets the desktop build
# made (QUORVEX_HOST_ASSETS). Emscripten's ports stay off: the libraries are
# linked by their paths, never by -l or -sUSE_*, which would fetch a port.
set(QUORVEX_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly SDL2, SDL2_image, SDL2_mixer, LZ4 and zstd")
set(QUORVEX_HOST_ASSETS "" CACHE PATH "The assets folder of the desktop build")
set(QUORVEX_HOST_ICONS "" CACHE PATH "The icons the desktop build drew (hicolor folders)")
if(NOT EXISTS "${QUORVEX_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${QUORVEX_HOST_ASSETS}/manifest.json")
  message(FATAL_ERROR "configure the web build through scripts/web.sh")
endif()

# Smallest code: the whole page must download in at most 3 MB.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -fexceptions -Oz)
add_link_options(-fexceptions -Oz)

# Header-only nlohmann/json from the machine, without the rest of /usr/include.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK /usr/include/nlohmann ${host_headers}/nlohmann SYMBOLIC)
configure_file(cmake/quorvex_version.hpp.in ${CMAKE_BINARY_DIR}/generated/quorvex_version.hpp @ONLY)

add_library(web_sdl INTERFACE)
target_include_directories(web_sdl SYSTEM INTERFACE ${QUORVEX_WEB_DEPS}/include/SDL2 ${QUORVEX_WEB_DEPS}/include)
target_link_libraries(web_sdl INTERFACE ${QUORVEX_WEB_DEPS}/lib/libSDL2_mixer.a ${QUORVEX_WEB_DEPS}/lib/libSDL2_image.a
                                        ${QUORVEX_WEB_DEPS}/lib/libSDL2.a ${QUORVEX_WEB_DEPS}/lib/liblz4.a
                                        ${QUORVEX_WEB_DEPS}/lib/libzstd.a)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
add_library(quorvex_engine STATIC ${ENGINE_SOURCES})
target_include_directories(quorvex_engine PUBLIC src)
target_include_directories(quorvex_engine SYSTEM PUBLIC ${host_headers})

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS src/core/*.cpp src/state/*.cpp src/play/*.cpp
     src/frontend/*.cpp src/shop/*.cpp src/online/*.cpp)
# The leaderboard's layout and the score server's paths, shared with the server.
add_library(quorvex_leaderboard_format STATIC server/format/leaderboard_format.cpp)
target_include_directories(quorvex_leaderboard_format PUBLIC ${CMAKE_SOURCE_DIR})
add_library(quorvex_game STATIC ${GAME_SOURCES})
target_link_libraries(quorvex_game PUBLIC quorvex_engine quorvex_leaderboard_format)

# The desktop's backends that serve a browser as they are: the SDL canvas,
# input, the save file's INI code, and the headless runner's input
# script, recorders and trace writer for a traced page; curl and the window
# loop stay out.
file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS src/base/*.cpp src/platform/storage/*.cpp src/platform/web/*.cpp)
foreach(f common/web_address common/page_opener common/touch_regions common/picture_decode common/sdl_image_library common/desktop_address sdl/sdl_canvas sdl/frame_damage sdl/packed_atlas sdl/atlas_pages sdl/ink_boxes
          sdl/atlas_opacity sdl/pixel_blend sdl/pixel_runs sdl/audio_settings sdl/sdl_handles sdl/view_fit sdl/key_map sdl/sdl_input
          sdl/game_controllers sdl/stick_tilt sdl/frame_clock headless/trace_writer headless/trace_text headless/recording_http
          headless/recording_storage headless/scripted_input headless/scripted_http)
  list(APPEND WEB_PLATFORM_SOURCES src/platform/${f}.cpp)
endforeach()
add_library(quorvex_platform STATIC ${WEB_PLATFORM_SOURCES})
target_link_libraries(quorvex_platform PUBLIC quorvex_engine web_sdl)

add_library(quorvex_app STATIC src/content/game_content.cpp src/app/game_settings.cpp src/content/register_types.cpp
                               src/app/start_room.cpp src/app/debug_overlay.cpp src/app/settings_file.cpp
                               src/replay/run_recorder.cpp src/replay/replay_text.cpp src/replay/profile_fields.cpp
                               src/replay/replay_compression.cpp src/replay/replayed_run.cpp)
target_link_libraries(quorvex_app PUBLIC quorvex_game quorvex_platform)
target_compile_definitions(quorvex_app PUBLIC QUORVEX_ASSET_DIR="/assets" QUORVEX_DATA_SUBDIR="share/quorvex"
                                              QUORVEX_LIBEXEC_SUBDIR="libexec/quorvex"
                                              $<$<NOT:$<CONFIG:Release>>:QUORVEX_DEV>)
target_include_directories(quorvex_app PRIVATE ${CMAKE_BINARY_DIR}/generated)

# What the page preloads into /assets: the packed atlas (not its PNG), the
# manifest, the rooms, the settings and the sounds (Ogg Vorbis, as built).
set(site ${CMAKE_BINARY_DIR}/site)
set(staged ${CMAKE_BINARY_DIR}/staged-assets)
file(GLOB host_rooms ${QUORVEX_HOST_ASSETS}/rooms/*.room)
file(GLOB host_sounds ${QUORVEX_HOST_ASSETS}/sounds/*.ogg)
add_custom_command(OUTPUT ${staged}/.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${staged}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/rooms ${staged}/sounds
  COMMAND ${CMAKE_COMMAND} -E copy ${QUORVEX_HOST_ASSETS}/atlas.pack ${QUORVEX_HOST_ASSETS}/manifest.json
                                   ${QUORVEX_HOST_ASSETS}/settings.ini ${staged}
  COMMAND ${CMAKE_COMMAND} -E copy ${host_rooms} ${staged}/rooms
  COMMAND ${CMAKE_COMMAND} -DFROM=${QUORVEX_HOST_ASSETS}/sounds -DTO=${staged}/sounds
          -P ${CMAKE_SOURCE_DIR}/cmake/web_sounds.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${staged}/.stamp
  DEPENDS ${QUORVEX_HOST_ASSETS}/atlas.pack ${QUORVEX_HOST_ASSETS}/manifest.json ${host_rooms} ${host_sounds}
          cmake/web_sounds.cmake
  COMMENT "Staging the assets the page preloads")
add_custom_target(web_assets DEPENDS ${staged}/.stamp)

add_executable(quorvex src/app/web/web_main.cpp src/app/web/page_state.cpp src/app/web/hidden_page.cpp
                       src/app/web/watch_download.cpp)
target_link_libraries(quorvex PRIVATE quorvex_app)
add_dependencies(quorvex web_assets)
# Linked into code/; the site is assembled from it (below).
set_target_properties(quorvex PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/code)
# SDL's sound resumes the browser's audio after the first tap through
# autoResumeAudioContext and calls its mixer through dynCall: both kept. Their
# names start with '$', which reaches the linker intact only from a file.
file(WRITE ${CMAKE_BINARY_DIR}/kept-library-functions.json "[\"\$autoResumeAudioContext\", \"\$dynCall\"]\n")
target_link_options(quorvex PRIVATE
  -sENVIRONMENT=web -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sEXIT_RUNTIME=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/kept-library-functions.json
  "--preload-file=${staged}@/assets" "--exclude-file=*.stamp")
set_property(TARGET quorvex APPEND PROPERTY LINK_DEPENDS ${staged}/.stamp)

# The site: the code named by the build's hash, the page written by hand
# (web/), the desktop's icons, the service worker, and gzip copies of them all.
find_program(GZIP gzip REQUIRED)
file(GLOB page_files CONFIGURE_DEPENDS web/*)
add_custom_command(OUTPUT ${site}/index.html
  COMMAND ${CMAKE_COMMAND} -DCODE=${CMAKE_BINARY_DIR}/code -DPAGE=${CMAKE_SOURCE_DIR}/web
          -DICONS=${QUORVEX_HOST_ICONS} -DSITE=${site} -DGZIP=${GZIP} -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS quorvex ${page_files} cmake/web_site.cmake
  COMMENT "Assembling the page's site")
add_custom_target(web_site ALL DEPENDS ${site}/index.html)
