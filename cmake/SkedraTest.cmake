# skedra_test(NAME <folder>_<topic> SOURCES ... LIBS ... LABEL unit|db|standin|gui [THREADED] [GUI] [X11] [SHARDS n])
# SHARDS n registers n ctest tests <name>_0 .. <name>_n-1, each running its share
# of the cases (GoogleTest sharding): for long end-to-end tables.
# A gui test, or any test marked GUI, runs under the one GUI test main
# (tests/support/gui_main.cpp: a QApplication, offscreen, with a fixed font
# and locale); the others under GoogleTest's main.
# X11 tests need a real X server (several instances sharing the display's
# clipboard): they run on the xcb platform on a private Xvfb display started
# by xvfb-run, and carry the label "x11" besides their own.
# THREADED tests also carry the label "threads": the test command runs them
# again in a ThreadSanitizer build (target threaded_tests builds just them).
# A db test gets the private PostgreSQL cluster through the "pg" fixture and
# finds it through ODBCINI and SKEDRA_TEST_DSN (ODBCSYSINI keeps the
# driver's communication log off).
#
# SKEDRA_TEST_TIME_FACTOR (default 1, or the environment's at the first
# configure; at most 1000, a larger one counts as 1000) is the tests'
# patience on a slow or busy machine: each test's waits for another
# process, a server or the event loop take it from its environment (tests/support/test_time.h), and ctest's time-out of each test
# is multiplied by it. scripts/test sets it from the machine's load.
find_package(GTest REQUIRED)
include(GoogleTest)

if(NOT DEFINED SKEDRA_TEST_TIME_FACTOR)
  set(factor 1)
  if(DEFINED ENV{SKEDRA_TEST_TIME_FACTOR})
    set(factor $ENV{SKEDRA_TEST_TIME_FACTOR})
  endif()
  set(SKEDRA_TEST_TIME_FACTOR ${factor} CACHE STRING "The tests' patience on a slow or busy machine (at least 1)")
endif()
if(NOT SKEDRA_TEST_TIME_FACTOR MATCHES "^[0-9]+(\\.[0-9]+)?$" OR SKEDRA_TEST_TIME_FACTOR LESS 1)
  message(FATAL_ERROR "SKEDRA_TEST_TIME_FACTOR must be a number of at least 1: ${SKEDRA_TEST_TIME_FACTOR}")
endif()
# A larger factor counts as the largest, here as in the tests' own reading
# (tests/support/test_time.h, kMaxTimeFactor): both wait alike.
if(SKEDRA_TEST_TIME_FACTOR GREATER 1000)
  message(WARNING "SKEDRA_TEST_TIME_FACTOR ${SKEDRA_TEST_TIME_FACTOR} is more than 1000; 1000 is taken")
  set(SKEDRA_TEST_TIME_FACTOR 1000 CACHE STRING "The tests' patience on a slow or busy machine (at least 1)" FORCE)
endif()
# ctest's time-out of a test whose quiet-machine limit is `seconds`, times
# the factor rounded up to a whole number.
function(skedra_test_timeout seconds out)
  string(REGEX MATCH "^[0-9]+" whole "${SKEDRA_TEST_TIME_FACTOR}")
  if(NOT SKEDRA_TEST_TIME_FACTOR STREQUAL whole)
    math(EXPR whole "${whole} + 1")
  endif()
  math(EXPR scaled "${seconds} * ${whole}")
  set(${out} ${scaled} PARENT_SCOPE)
endfunction()

set(SKEDRA_PG_DIR ${CMAKE_BINARY_DIR}/pgtest)

add_custom_target(threaded_tests)

function(skedra_test)
  cmake_parse_arguments(T "THREADED;GUI;X11" "NAME;LABEL;SHARDS" "SOURCES;LIBS" ${ARGN})
  if(T_X11)
    set(T_GUI ON)
  endif()
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_LABEL STREQUAL "gui" OR T_GUI)
    set(T_GUI ON)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} skedra_gui_main GTest::gtest)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  set(env "SKEDRA_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "SKEDRA_BINARY_DIR=${CMAKE_BINARY_DIR}"
          "SKEDRA_TEST_TIME_FACTOR=${SKEDRA_TEST_TIME_FACTOR}")
  if(T_LABEL STREQUAL "db")
    list(APPEND env "ODBCINI=${SKEDRA_PG_DIR}/odbc.ini" "ODBCSYSINI=${SKEDRA_PG_DIR}" "SKEDRA_TEST_DSN=skedra_test"
                    "SKEDRA_PG_DIR=${SKEDRA_PG_DIR}")
  endif()
  if(T_X11)
    list(APPEND env "QT_QPA_PLATFORM=xcb")
  elseif(T_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  # gtest_discover_tests cannot attach fixtures to discovered tests reliably,
  # so each executable is one ctest test, or SHARDS ctest tests that each run
  # their share of its cases (a long end-to-end table stays under the time-out
  # and spreads over the cores).
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  set(labels ${T_LABEL})
  if(T_X11)
    list(APPEND labels x11)
  endif()
  if(T_THREADED)
    list(APPEND labels threads)
    add_dependencies(threaded_tests ${T_NAME})
  endif()
  skedra_test_timeout(600 timeout)
  math(EXPR last "${T_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(test_name ${T_NAME})
    set(test_env ${env})
    if(T_SHARDS GREATER 1)
      set(test_name ${T_NAME}_${shard})
      list(APPEND test_env "GTEST_TOTAL_SHARDS=${T_SHARDS}" "GTEST_SHARD_INDEX=${shard}")
    endif()
    if(T_X11)
      find_program(SKEDRA_XVFB_RUN xvfb-run REQUIRED)
      add_test(NAME ${test_name} COMMAND ${SKEDRA_XVFB_RUN} -a -s "-screen 0 1600x1200x24" $<TARGET_FILE:${T_NAME}>
                                         --gtest_brief=1)
    else()
      add_test(NAME ${test_name} COMMAND ${T_NAME} --gtest_brief=1)
    endif()
    set_tests_properties(${test_name} PROPERTIES LABELS "${labels}" ENVIRONMENT "${test_env}" TIMEOUT ${timeout})
    if(T_LABEL STREQUAL "db")
      set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED pg)
    endif()
  endforeach()
endfunction()
