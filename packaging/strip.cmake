# Run by CPack on the staged files, before it packs them and computes their checksums and
# dependencies: strips the program as Debian's own tools do, the compiler's notes with
# the symbols, which a plain strip would keep.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
if(NOT programs)
    message(FATAL_ERROR "no program staged to strip")
endif()
foreach(program IN LISTS programs)
    execute_process(
        COMMAND ${CPACK_QUORVEL_STRIP} --remove-section=.comment --remove-section=.note ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
