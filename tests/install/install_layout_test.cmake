# The data folder as seen from the program's folder, over the layouts that installs use.
# Run with `cmake -P`; fails with the first layout that comes out wrong.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/install_layout.cmake)

# prefix | BINDIR | DATADIR | expected
set(layouts
  "/usr/local|bin|share|../share"
  "/usr|games|share/games|../share/games"
  "/usr|games|share|../share"
  "/opt/tavrel|lib/x|share|../../share"
  "/opt/tavrel|libexec/tavrel/bin|share|../../../share"
  "/|bin|share|../share"
  "/p|bin/|share/|../share/"
  "/p|./bin|data/../share|../share"
  "/p|bin|bin|."
  "/p|/usr/games|share/games|../../p/share/games"
  "/p|bin|/usr/share|/usr/share"
)
set(failed 0)
foreach(layout IN LISTS layouts)
  string(REPLACE "|" ";" fields "${layout}")
  list(GET fields 0 prefix)
  list(GET fields 1 bindir)
  list(GET fields 2 datadir)
  list(GET fields 3 expected)
  tavrel_data_from_bin(result "${prefix}" "${bindir}" "${datadir}")
  if(NOT result STREQUAL expected)
    message(SEND_ERROR "prefix ${prefix}, BINDIR ${bindir}, DATADIR ${datadir}: got '${result}', expected '${expected}'")
    set(failed 1)
  endif()
endforeach()
if(NOT failed)
  list(LENGTH layouts count)
  message(STATUS "${count} layouts right")
endif()
