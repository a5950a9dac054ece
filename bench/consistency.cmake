# The consistency run over a large synthetic declaration in the staging tables.
add_executable(bench_consistency bench_consistency.cpp declaracaosintetica.h)
target_link_libraries(bench_consistency PRIVATE paveno_core)
paveno_setup_target(bench_consistency)
add_dependencies(bench_consistency paveno_data)
target_compile_definitions(bench_consistency PRIVATE PAVENO_BUILD_DIR="${CMAKE_BINARY_DIR}")
