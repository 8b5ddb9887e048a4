# Get Latest Data with ten changed orders against Reload All Data on the main
# window over 100,000 order bars from a private PostgreSQL (prints the ratio).
if(TARGET app AND TARGET skedra_testsupport)
  skedra_bench(bench_latest_data ${CMAKE_CURRENT_LIST_DIR}/latest_data_bench.cpp)
  target_link_libraries(bench_latest_data PRIVATE app skedra_testsupport)
  target_include_directories(bench_latest_data PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endif()
