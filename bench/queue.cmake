# The queue's fill of 20,000 orders: the view's table model against a widget
# item per cell (prints the time ratio and the heap per row).
if(TARGET queue)
  skedra_bench(bench_queue_fill ${CMAKE_CURRENT_LIST_DIR}/queue_fill_bench.cpp)
  target_link_libraries(bench_queue_fill PRIVATE queue)
endif()
