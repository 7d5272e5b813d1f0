# The scripted window run, a program of its own: it measures one process's
# memory and CPU, which a shared benchmark binary would blur.
add_executable(quorvex_window_bench ${PROJECT_SOURCE_DIR}/bench/window_run.cpp)
target_include_directories(quorvex_window_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(quorvex_window_bench PRIVATE quorvex_app)
set_target_properties(quorvex_window_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_dependencies(quorvex_window_bench quorvex_assets)
