# kirimine_procmem_bench: the process memory against the demo game, each next
# to a plain loop of system calls that moves the same bytes. bench/run-procmem.sh
# builds and runs it.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(kirimine_procmem_bench ${CMAKE_CURRENT_LIST_DIR}/procmem_bench.cc)
  target_link_libraries(kirimine_procmem_bench PRIVATE kirimine_platform kirimine_warnings benchmark::benchmark)
  target_compile_definitions(kirimine_procmem_bench PRIVATE KIRIMINE_DEMO_GAME="$<TARGET_FILE:kirimine-demo-game>")
  add_dependencies(kirimine_procmem_bench kirimine-demo-game)
endif()

# kirimine_find_bench: the value search against the demo game with a large
# filler area, next to plain reads of the same bytes. bench/run-find.sh
# builds and runs it.
if(benchmark_FOUND)
  add_executable(kirimine_find_bench ${CMAKE_CURRENT_LIST_DIR}/find_bench.cc)
  target_link_libraries(kirimine_find_bench PRIVATE kirimine_platform kirimine_warnings benchmark::benchmark)
  target_compile_definitions(kirimine_find_bench PRIVATE KIRIMINE_DEMO_GAME="$<TARGET_FILE:kirimine-demo-game>")
  add_dependencies(kirimine_find_bench kirimine-demo-game)
endif()
