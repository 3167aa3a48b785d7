# Run by cpack on the staged files: Debian keeps games in /usr/games, where cmake --install keeps the GNU bin/.
# Both are one level below the prefix, so the programs still find their assets in ../share/games/matgo.
set(prefix ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT IS_DIRECTORY ${prefix}/${CPACK_MATGO_BINDIR})
  message(FATAL_ERROR "no programs staged in ${prefix}/${CPACK_MATGO_BINDIR}")
endif()
file(RENAME ${prefix}/${CPACK_MATGO_BINDIR} ${prefix}/games)
