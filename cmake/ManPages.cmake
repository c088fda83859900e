# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages of pelmora, pelmora-cli (with every verb) and
# pelmora-setup, made by help2man from the programs' own --help and
# --version and the sections of resources/man, compressed as Debian wants.
# Without help2man there are none.
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(STATUS "help2man is not installed: no manual pages")
  return()
endif()

set(pelmora_man ${CMAKE_BINARY_DIR}/man)
set(man_pages "")
function(pelmora_man_page program target)
  set(page ${pelmora_man}/${program}.1)
  set(include ${PROJECT_SOURCE_DIR}/resources/man/${program}.h2m)
  set(extra_arguments "")
  set(extra_depends "")
  if(program STREQUAL "pelmora-cli")
    add_custom_command(OUTPUT ${pelmora_man}/pelmora-cli-verbs.h2m
      COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:pelmora-cli> -DOUTPUT=${pelmora_man}/pelmora-cli-verbs.h2m
        -P ${PROJECT_SOURCE_DIR}/cmake/CliVerbs.cmake
      DEPENDS pelmora-cli ${PROJECT_SOURCE_DIR}/cmake/CliVerbs.cmake
      COMMENT "Collecting the --help of every verb of pelmora-cli"
      VERBATIM)
    set(extra_arguments --include ${pelmora_man}/pelmora-cli-verbs.h2m)
    set(extra_depends ${pelmora_man}/pelmora-cli-verbs.h2m)
  endif()
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pelmora_man}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
      ${HELP2MAN} --no-info --section 1 --include ${include} ${extra_arguments}
      --output ${page} $<TARGET_FILE:${target}>
    COMMAND gzip -9nf ${page}
    DEPENDS ${target} ${include} ${extra_depends}
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  set(man_pages ${man_pages} ${page}.gz PARENT_SCOPE)
endfunction()

pelmora_man_page(pelmora pelmora)
pelmora_man_page(pelmora-cli pelmora-cli)
pelmora_man_page(pelmora-setup pelmora-setup)
add_custom_target(man_pages ALL DEPENDS ${man_pages})
set(PELMORA_MAN_FOLDER ${pelmora_man} CACHE INTERNAL "")
