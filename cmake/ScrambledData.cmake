# Scrambled data files made at build time from readable JSON kept in the repository
# (scripts/scramble-json, with the key byte of common/ScrambledFile.h).
include_guard(GLOBAL)
# GLOBAL: the tool target is used by every folder that includes this file, whichever comes first.
find_package(Python3 REQUIRED COMPONENTS Interpreter GLOBAL)

# qv_scrambled_data(<target> <json source> <data file>): the target writes the file.
function(qv_scrambled_data target source output)
  add_custom_command(OUTPUT ${output}
    COMMAND Python3::Interpreter ${QV_ROOT}/scripts/scramble-json ${source} ${output}
    DEPENDS ${source} ${QV_ROOT}/scripts/scramble-json ${QV_ROOT}/common/ScrambledFile.h
    COMMENT "Scrambling ${source}" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
