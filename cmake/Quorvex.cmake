# Build conventions shared by every target of the project.

set(QV_WARNINGS -Wall -Wextra -Werror -Wno-unknown-pragmas -Wno-cast-function-type -Wno-missing-field-initializers)
set(QV_DEFINES UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601 STRICT)

# Common settings for a project target.
function(qv_target_defaults target)
  target_compile_options(${target} PRIVATE ${QV_WARNINGS} -finput-charset=UTF-8 -fexec-charset=UTF-8)
  target_compile_definitions(${target} PUBLIC ${QV_DEFINES})
  # A linker warning fails the build as a compiler warning does. Sections lie at page
  # offsets of the file, as in memory, and carry no debug data: a loader maps a module's
  # pages from the file as they are first used, where packed sections (and debug data)
  # would all be read in when it loads. Symbols stay for stack reports.
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--fatal-warnings
                      -Wl,--file-alignment=0x1000 -Wl,--strip-debug)
endfunction()

# A static library made of every source below the given folder (the folder's files
# are picked up without listing them, so adding a class needs no build change).
function(qv_library target)
  cmake_parse_arguments(A "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(x ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${x}")
  endforeach()
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "// library without sources yet\n")
    set(srcs ${stub})
  endif()
  add_library(${target} STATIC ${srcs})
  qv_target_defaults(${target})
  target_include_directories(${target} PUBLIC ${QV_ROOT} ${QV_ROOT}/common ${QV_ROOT}/platform)
  target_link_libraries(${target} PUBLIC ${A_LIBS})
endfunction()

# Runtime outputs (the program folder): quorvex.exe, the stand-ins and the test programs.
set(QV_BIN ${CMAKE_BINARY_DIR}/bin)

# What each compile read, as its compiler names it: every object writes its dependency
# file, resource scripts too (windres's preprocessor), and the compile commands are kept
# (compile_commands.json). scripts/check-layers takes the layers' facts from them.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RC_DEPENDS_USE_COMPILER TRUE)
set(CMAKE_RC_DEPFILE_FORMAT gcc)
# -MD among the flags: a resource object built before it had none is built again.
string(APPEND CMAKE_RC_FLAGS " --preprocessor-arg=-MD")
set(CMAKE_DEPFILE_FLAGS_RC "--preprocessor-arg=-MT --preprocessor-arg=<DEP_TARGET> --preprocessor-arg=-MF \
--preprocessor-arg=<DEP_FILE>")
