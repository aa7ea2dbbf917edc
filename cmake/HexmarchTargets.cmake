# Target helpers. Every library globs its folders, so adding a source file
# needs no edit here (CONFIGURE_DEPENDS re-globs on every build).

# The checkout's absolute path lives in one generated header, included only
# where it is used, so the compile lines of every checkout are the same and
# the compiler cache is shared between them.
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/hexmarch_source_dir.h"
     CONTENT "#pragma once\n#define HEXMARCH_SOURCE_DIR \"@CMAKE_SOURCE_DIR@\"\n" @ONLY)

set(HEXMARCH_EMPTY_SOURCE "${CMAKE_BINARY_DIR}/hexmarch_empty.cpp")
file(WRITE "${HEXMARCH_EMPTY_SOURCE}" "// placeholder for a library whose folders hold no sources yet\n")

# hexmarch_library(name folder...) : a library of every .cpp below the folders;
# static, or shared with HEXMARCH_SHARED_LIBS.
function(hexmarch_library name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(sources "${HEXMARCH_EMPTY_SOURCE}")
  endif()
  if(HEXMARCH_SHARED_LIBS)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_include_directories(${name} PUBLIC "${CMAKE_BINARY_DIR}/generated")
endfunction()

# Links an executable against the given libraries as whole archives, keeping
# the static registrations (component types, enumeration tables) that live in
# object files nothing references by name. The override makes the whole-archive
# feature win where a library also arrives plainly through another library.
# A shared library holds all its objects already; --no-as-needed keeps one the
# executable names no symbol of (its registrations still have to run).
function(hexmarch_link_whole target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE ${lib})
    if(NOT HEXMARCH_SHARED_LIBS)
      set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
    endif()
  endforeach()
  if(HEXMARCH_SHARED_LIBS)
    target_link_options(${target} PRIVATE LINKER:--no-as-needed)
  endif()
endfunction()

# A test, fuzz or benchmark executable: everything, test support included.
function(hexmarch_link_all target)
  hexmarch_link_whole(${target} test_support ${HEXMARCH_GAME_LIBS} engine_testing ${HEXMARCH_ENGINE_LIBS})
endfunction()

# One test executable per folder of tests/ (tests/engine -> engine_tests, ...),
# registered with CTest test by test.
function(hexmarch_test_areas)
  file(GLOB areas LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/*")
  foreach(area_dir IN LISTS areas)
    if(NOT IS_DIRECTORY "${area_dir}")
      continue()
    endif()
    get_filename_component(area "${area_dir}" NAME)
    if(area STREQUAL "support")
      continue()
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${area_dir}/*.cpp")
    if(NOT sources)
      continue()
    endif()
    set(exe ${area}_tests)
    # Each test process keeps its preferences in a temporary data home.
    add_executable(${exe} ${sources} "${CMAKE_SOURCE_DIR}/tests/isolated_data_home.cpp")
    hexmarch_link_all(${exe})
    target_link_libraries(${exe} PRIVATE GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${exe}
      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
      DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()
