# vornix_companion_files(FILE...)
# A companion file lies beside the program: the build copies it into the program folder and
# the install puts it into the installed program folder. Every companion file goes through
# this function, so the build folder and an installed copy always hold the same files.
function(vornix_companion_files)
  set(copied)
  foreach(f ${ARGN})
    get_filename_component(n ${f} NAME)
    add_custom_command(OUTPUT ${VORNIX_PROGRAM_DIR}/${n}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VORNIX_PROGRAM_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${VORNIX_PROGRAM_DIR}/${n}
      DEPENDS ${f} VERBATIM)
    list(APPEND copied ${VORNIX_PROGRAM_DIR}/${n})
  endforeach()
  install(FILES ${ARGN} DESTINATION ${VORNIX_INSTALL_PROGRAM_DIR})
  set_property(GLOBAL APPEND PROPERTY VORNIX_COMPANION_FILES ${copied})
  set(vornix_companion_copied ${copied} PARENT_SCOPE)
endfunction()

# vornix_built_companion_files(FILE...)
# Companion files that a build step writes into the program folder itself (FILE is the path
# there): installed and listed the same way.
function(vornix_built_companion_files)
  install(FILES ${ARGN} DESTINATION ${VORNIX_INSTALL_PROGRAM_DIR})
  set_property(GLOBAL APPEND PROPERTY VORNIX_COMPANION_FILES ${ARGN})
endfunction()
