# The real program launched as a child instance on generated databases of
# three sizes: launch to filled board against its statements replayed,
# resident memory per order, the board's scroll steps (prints the ratios).
if(TARGET skedra AND TARGET skedra-erp-standin AND TARGET skedra_standin_fixture)
  skedra_bench(bench_launch ${CMAKE_CURRENT_LIST_DIR}/launch_bench.cpp)
  target_link_libraries(bench_launch PRIVATE platform_db skedra_testsupport skedra_standin_fixture)
  target_include_directories(bench_launch PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  add_dependencies(bench_launch skedra skedra-erp-standin)
  target_compile_definitions(bench_launch PRIVATE SKEDRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SKEDRA_PROGRAM="$<TARGET_FILE:skedra>" SKEDRA_ERP_STANDIN="$<TARGET_FILE:skedra-erp-standin>")
endif()
