# The install layout as the program sees it: where its data folder lies from its own folder.
#
# An installed copy keeps its records among the user's data; it knows it is installed when it
# finds its desktop entry in the data folder that the install put beside it. It finds that folder
# through the path computed here from the install's own BINDIR and DATADIR, so any layout works
# (bin and share, games and share/games, lib/x and share, ...).

# Sets out to the path of datadir seen from bindir. Relative folders lie under prefix, as
# GNUInstallDirs has them. When datadir is relative the result is relative too; with a relative
# bindir it then holds under any prefix, also one given only to `cmake --install --prefix`. An
# absolute datadir stays absolute: it does not move with the prefix. "." means the same folder.
function(tavrel_data_from_bin out prefix bindir datadir)
  if(IS_ABSOLUTE "${datadir}")
    cmake_path(SET result NORMALIZE "${datadir}")
  else()
    set(full_bindir "${bindir}")
    if(NOT IS_ABSOLUTE "${full_bindir}")
      set(full_bindir "${prefix}/${bindir}")
    endif()
    cmake_path(SET full_bindir NORMALIZE "${full_bindir}")
    cmake_path(SET full_datadir NORMALIZE "${prefix}/${datadir}")
    cmake_path(RELATIVE_PATH full_datadir BASE_DIRECTORY "${full_bindir}" OUTPUT_VARIABLE result)
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
