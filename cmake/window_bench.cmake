# The scripted window run, a program of its own: it measures one process's
# memory and CPU, which a shared benchmark binary would blur.
add_executable(quorvex_window_bench ${PROJECT_SOURCE_DIR}/bench/window_run.cpp)
target_include_directories(quorvex_window_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(quorvex_window_bench PRIVATE quorvex_app)
set_target_properties(quorvex_window_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_dependencies(quorvex_window_bench quorvex_assets)

# The floor the window is measured against: the same window, cleared and
# presented at the game's rate with nothing drawn, linked to SDL alone.
pkg_check_modules(SDL2_ALONE REQUIRED IMPORTED_TARGET sdl2)
add_executable(quorvex_window_floor ${PROJECT_SOURCE_DIR}/bench/window_floor.cpp
                                    ${PROJECT_SOURCE_DIR}/src/platform/sdl/frame_clock.cpp
                                    ${PROJECT_SOURCE_DIR}/src/platform/sdl/view_fit.cpp)
target_include_directories(quorvex_window_floor PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quorvex_window_floor PRIVATE PkgConfig::SDL2_ALONE)
set_target_properties(quorvex_window_floor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
