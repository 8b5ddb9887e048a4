# Precompiled headers for the checking builds (SKEDRA_PCH, clang).
#
# Most of a fresh checking build was the compiler reading the same standard,
# Qt and GoogleTest headers again for each of its six hundred files. Two
# precompiled headers serve every target: one of the standard library and
# GoogleTest for the folders that never include Qt, one with Qt besides for
# the others. The folders without Qt keep their own: Qt's keywords (slots,
# signals, emit) are macros there would clash with their names.
#
# A target takes a precompiled header only from a compile whose code model
# matches its own, so every target compiles position-independent here, as the
# shared libraries of the checking builds must anyway.
#
# The program's own builds do not use them: there each file is compiled with
# only what it includes, which keeps every #include honest.

set(SKEDRA_PCH_STD
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <ctime>
    <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex> <optional> <set> <sstream>
    <string> <string_view> <thread> <unordered_map> <utility> <vector> <gtest/gtest.h>)

set(SKEDRA_PCH_CORE_DIRS records platform data erp outside standins db fuzz)

function(skedra_pch_collect dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    skedra_pch_collect(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(skedra_use_pch)
  file(WRITE ${CMAKE_BINARY_DIR}/skedra_pch_stub.cpp "// The precompiled headers' own compile.\n")
  add_library(skedra_pch_core OBJECT ${CMAKE_BINARY_DIR}/skedra_pch_stub.cpp)
  target_link_libraries(skedra_pch_core PRIVATE GTest::gtest)
  target_precompile_headers(skedra_pch_core PRIVATE ${SKEDRA_PCH_STD})
  add_library(skedra_pch_gui OBJECT ${CMAKE_BINARY_DIR}/skedra_pch_stub.cpp)
  # QtTest's headers without the target: it defines the test's own folder,
  # which differs from one test to the next and would bar the header.
  target_link_libraries(skedra_pch_gui PRIVATE GTest::gtest Qt6::Widgets)
  target_include_directories(skedra_pch_gui PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  # Qt's headers tag each file that includes them with a reference to the Qt
  # library's version; the folders that take the header but not Qt (commands)
  # would then fail to link.
  target_compile_definitions(skedra_pch_gui PRIVATE QT_TESTLIB_LIB QT_NO_VERSION_TAGGING)
  target_precompile_headers(skedra_pch_gui PRIVATE ${SKEDRA_PCH_STD} <QtWidgets> <QtTest>)
  foreach(pch skedra_pch_core skedra_pch_gui)
    target_compile_options(${pch} PRIVATE -fPIC)
  endforeach()

  skedra_pch_collect(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY)$"
       OR target MATCHES "^skedra_pch_")
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source_dir})
    string(REGEX REPLACE "^tests/" "" rel "${rel}")
    string(REGEX REPLACE "/.*" "" top "${rel}")
    if(top IN_LIST SKEDRA_PCH_CORE_DIRS)
      set(pch skedra_pch_core)
    else()
      set(pch skedra_pch_gui)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${pch})
    target_compile_options(${target} PRIVATE -fPIC)
  endforeach()
endfunction()
