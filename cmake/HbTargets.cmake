# Helpers shared by every folder: one static library per folder, its tests in tests/.
find_package(GTest REQUIRED)
include(GoogleTest)

# hb_library(NAME [DEPS lib...] [EXCLUDE subfolder...]) : a static library of the folder's
# *.cpp files, those of its topic subfolders included (tests/ and the EXCLUDE subfolders, which
# build targets of their own, excluded).
function(hb_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  foreach(subfolder ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/")
  endforeach()
  if(NOT sources)
    # A folder of headers only (so far): an interface library with the same links.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    if(ARG_DEPS)
      target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    set_property(GLOBAL APPEND PROPERTY HB_LIBRARIES ${name})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY HB_LIBRARIES ${name})
endfunction()

# hb_tests(NAME [SERIAL] [DEPS lib...] [LABELS label...]) : one GoogleTest program of the
# folder's tests/*.cpp, each test registered with CTest (with the labels, when given; SERIAL:
# no other test runs at the same time).
function(hb_tests name)
  cmake_parse_arguments(ARG "SERIAL" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  set(properties ENVIRONMENT "HB_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if(ARG_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name}_tests
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
    DISCOVERY_TIMEOUT 120
    PROPERTIES ${properties})
endfunction()
