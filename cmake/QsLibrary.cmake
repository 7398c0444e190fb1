# qs_library(NAME DIR [DEPS ...]): a static library of every .cpp below DIR.
# Folders fill up over time, so an empty one becomes an interface library.
function(qs_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# qs_test(NAME DIR [DEPS ...]): one GoogleTest program of every .cpp below DIR.
function(qs_test name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QS_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    QS_CORPUS_DIR="${CMAKE_SOURCE_DIR}/../shared/corpus")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
