# Installed dependencies (scripts/setup puts them in place); never part of the repository.
set(QV_DEPS "$ENV{QV_DEPS}")
if(NOT QV_DEPS)
  set(QV_DEPS /opt/quorvex-deps)
endif()

set(TINYXML_DIR ${QV_DEPS}/tinyxml)
add_library(tinyxml STATIC
  ${TINYXML_DIR}/tinyxml.cpp ${TINYXML_DIR}/tinystr.cpp
  ${TINYXML_DIR}/tinyxmlerror.cpp ${TINYXML_DIR}/tinyxmlparser.cpp)
target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL)
target_compile_options(tinyxml PRIVATE -w)
target_include_directories(tinyxml SYSTEM PUBLIC ${TINYXML_DIR})

if(QV_BUILD_TESTS)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(t gtest gmock)
    target_compile_options(${t} PRIVATE -w)
  endforeach()
endif()
