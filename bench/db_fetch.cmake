# Rows fetched a block at a time against the field-by-field fetch, through
# the data access's readers on a private PostgreSQL (prints the ratios).
skedra_bench(bench_db_fetch ${CMAKE_CURRENT_LIST_DIR}/db_fetch_bench.cpp)
target_link_libraries(bench_db_fetch PRIVATE data skedra_testsupport)
target_include_directories(bench_db_fetch PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(bench_db_fetch PRIVATE SKEDRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
