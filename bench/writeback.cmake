skedra_bench(bench_writeback ${CMAKE_CURRENT_LIST_DIR}/writeback_bench.cpp)
target_link_libraries(bench_writeback PRIVATE data skedra_testsupport)
target_include_directories(bench_writeback PRIVATE ${CMAKE_SOURCE_DIR}/tests)
