# Small helpers so that a test or benchmark folder's CMakeLists.txt stays one line.
include(GoogleTest)
find_package(GTest REQUIRED)

# Headers nearly every source includes, compiled once per target.
set(VH_PCH_HEADERS <algorithm> <functional> <map> <memory> <optional> <string> <string_view>
  <unordered_map> <variant> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  "${PROJECT_SOURCE_DIR}/engine/core/Engine.h" "${PROJECT_SOURCE_DIR}/engine/core/Reflection.h")
function(vh_precompile target)
  target_precompile_headers(${target} PRIVATE ${VH_PCH_HEADERS} ${ARGN})
endfunction()

# Every engine module and game subsystem compiles with the same flags, so one
# precompiled header (made by vh_pch, the first module's companion) serves them all.
function(vh_precompile_shared target)
  if(NOT TARGET vh_pch)
    add_library(vh_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(vh_pch PRIVATE vh_module_base)
    vh_precompile(vh_pch)
  endif()
  target_precompile_headers(${target} REUSE_FROM vh_pch)
endfunction()

# vh_module(TARGET FOLDER <dir> [LINKS <module targets>...] [LIBS <outside libraries>...]):
# one static library of the .cpp files in <dir> (its subfolders are libraries of
# their own). LINKS are the engine modules and game subsystems whose headers it may
# include: the arrows of the module graph, which tests/tree holds every include to.
# The aggregate vh_engine stands for every engine module.
function(vh_module target)
  cmake_parse_arguments(PARSE_ARGV 1 M "" "FOLDER" "LINKS;LIBS")
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${M_FOLDER})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${srcs})
  target_link_libraries(${target} PUBLIC vh_module_base ${M_LINKS} ${M_LIBS})
  vh_precompile_shared(${target})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
  set_target_properties(${target} PROPERTIES VH_FOLDER ${folder} VH_LINKS "${M_LINKS}")
  set_property(GLOBAL APPEND PROPERTY VH_MODULES ${target})
endfunction()

# Writes the module graph as the link lines state it, one line per library:
# "<folder>: <folders it links>", for the tree test.
function(vh_write_module_graph file)
  get_property(modules GLOBAL PROPERTY VH_MODULES)
  set(text "")
  foreach(m ${modules})
    get_target_property(folder ${m} VH_FOLDER)
    get_target_property(links ${m} VH_LINKS)
    set(line "${folder}:")
    foreach(l ${links})
      if(l STREQUAL "vh_engine")
        get_property(expanded GLOBAL PROPERTY VH_ENGINE_MODULES)
      else()
        set(expanded ${l})
      endif()
      foreach(e ${expanded})
        get_target_property(to ${e} VH_FOLDER)
        string(APPEND line " ${to}")
      endforeach()
    endforeach()
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# Links the engine and the game so that every component's registration is kept
# (nothing refers to a component class that only scene files name).
function(vh_link_game target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  get_property(modules GLOBAL PROPERTY VH_LINKED_WHOLE)
  set(archives)
  foreach(m ${modules})
    list(APPEND archives $<TARGET_FILE:${m}>)
  endforeach()
  add_dependencies(${target} ${modules})
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive vh_game)
endfunction()

# vh_tests(NAME): one GoogleTest executable of every .cpp in the calling folder.
function(vh_tests name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${srcs})
  vh_link_game(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  # One precompiled header serves every test program (they share their flags).
  if(NOT TARGET vh_test_pch)
    add_library(vh_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_include_directories(vh_test_pch PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(vh_test_pch PRIVATE vh_game GTest::gtest GTest::gmock)
    vh_precompile(vh_test_pch <gtest/gtest.h>)
  endif()
  target_precompile_headers(${name} REUSE_FROM vh_test_pch)
  # Resets the game's run state before every test.
  if(NOT TARGET vh_fresh_run)
    add_library(vh_fresh_run OBJECT ${PROJECT_SOURCE_DIR}/tests/support/FreshRun.cpp)
    target_include_directories(vh_fresh_run PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(vh_fresh_run PRIVATE GTest::gtest)
  endif()
  target_sources(${name} PRIVATE $<TARGET_OBJECTS:vh_fresh_run>)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "VH_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# vh_bench(NAME): one Google Benchmark executable of every .cpp in the calling folder.
function(vh_bench name)
  find_package(benchmark REQUIRED)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  vh_link_game(${name})
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
endfunction()

# Adds every subfolder of the calling folder that has a CMakeLists.txt.
function(vh_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
