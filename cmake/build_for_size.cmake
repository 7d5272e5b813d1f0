# The game's own code is built for size: a frame's cost is SDL's blitting,
# not the rules, the wiring or the backends' set-up, and the installed game
# stays small. The canvas's per-frame work (the frame's damage, the ink boxes,
# the held regions and their decoding) keeps the build type's speed. Sections
# that nothing reaches are left out of the binaries.
set(QUORVEX_SIZE_FLAGS $<$<CONFIG:Release,RelWithDebInfo>:-Os> -ffunction-sections -fdata-sections)
foreach(target quorvex_engine quorvex_game quorvex_platform quorvex_app)
  target_compile_options(${target} PRIVATE ${QUORVEX_SIZE_FLAGS})
endforeach()
set(QUORVEX_FRAME_SOURCES sdl_canvas.cpp frame_damage.cpp ink_boxes.cpp atlas_pages.cpp atlas_opacity.cpp packed_atlas.cpp
                           pixel_blend.cpp pixel_runs.cpp)
list(TRANSFORM QUORVEX_FRAME_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/platform/sdl/)
set_source_files_properties(${QUORVEX_FRAME_SOURCES} TARGET_DIRECTORY quorvex_platform
                            PROPERTIES COMPILE_OPTIONS $<$<CONFIG:Release,RelWithDebInfo>:-O2>)
foreach(target quorvex quorvex-gpu-probe)
  target_link_options(${target} PRIVATE -Wl,--gc-sections)
endforeach()
