# The seven views on the main window over 20,000 generated orders and 100,000
# activity lines: each view's switch and reload, the reload against its own
# statements replayed, Get Latest Data of ten keys against the reload, and
# the resident memory per bar, side by side in one table.
if(TARGET app AND TARGET skedra_testsupport)
  skedra_bench(bench_views ${CMAKE_CURRENT_LIST_DIR}/views_bench.cpp)
  target_link_libraries(bench_views PRIVATE app skedra_testsupport)
  target_include_directories(bench_views PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(bench_views PRIVATE SKEDRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
