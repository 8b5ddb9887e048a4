skedra_bench(bench_order_hold ${CMAKE_CURRENT_LIST_DIR}/order_hold_bench.cpp)
target_link_libraries(bench_order_hold PRIVATE data skedra_testsupport)
target_include_directories(bench_order_hold PRIVATE ${CMAKE_SOURCE_DIR}/tests)
