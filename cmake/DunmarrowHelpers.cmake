# Shared build helpers.

# Adds each listed area that has a CMakeLists.txt (areas land one by one).
function(dm_add_areas)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

# Warnings for our own code; third-party headers come in as SYSTEM.
# DM_WERROR (on in scripts/test and CI) makes any warning in our code fail the build.
function(dm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(DM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# dm_library(name SOURCES ... [DEPS ...] [PUBLIC_INCLUDE dir])
function(dm_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;INCLUDE" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  dm_warnings(${name})
  if(A_INCLUDE)
    target_include_directories(${name} PUBLIC ${A_INCLUDE})
  endif()
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
endfunction()

# dm_test(name SOURCES ... [DEPS ...] [LABELS ...]): one GoogleTest executable, its cases
# registered with CTest. Tests see the build's assets folder as DM_ASSETS, the repository root as
# DM_SOURCE and the build folder as DM_BINARY. Executables whose cases cross threads carry the
# label `threads`, which the thread-sanitizer run selects.
function(dm_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  dm_warnings(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    DM_ASSETS="${DM_ASSETS_OUT}" DM_SOURCE="${PROJECT_SOURCE_DIR}" DM_BINARY="${PROJECT_BINARY_DIR}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(A_LABELS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 LABELS "${A_LABELS}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(dm_add_subfolders)
  file(GLOB _dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir ${_dirs})
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
