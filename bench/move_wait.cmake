# One bar moved on the main window over about 100,000 order bars, through
# the ERP stand-in in model mode and a private PostgreSQL: the move's handler
# with the ERP wait against the same move without it (prints the ratio).
if(TARGET app AND TARGET skedra_testsupport AND TARGET skedra_standin_fixture AND TARGET skedra-erp-standin)
  skedra_bench(bench_move_wait ${CMAKE_CURRENT_LIST_DIR}/move_wait_bench.cpp)
  target_link_libraries(bench_move_wait PRIVATE app view skedra_testsupport skedra_standin_fixture Qt6::Test)
  target_include_directories(bench_move_wait PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  add_dependencies(bench_move_wait skedra-erp-standin)
  target_compile_definitions(bench_move_wait PRIVATE SKEDRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SKEDRA_ERP_STANDIN="$<TARGET_FILE:skedra-erp-standin>")
endif()
