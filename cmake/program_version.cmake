# Writes OUT: the program's version as a C++ string, from the source tree's
# git description (the commit, and "-dirty" with changes not committed), or
# "unknown" outside a git tree. The file is rewritten only when the version
# changes, so nothing is rebuilt for an unchanged tree.
execute_process(COMMAND git -C "${SRC}" describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR described STREQUAL "")
  set(described "unknown")
endif()
file(WRITE "${OUT}.new" "#pragma once\n#define VARNOK_PROGRAM_VERSION \"${described}\"\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
