# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a help2man include file with one sub-section per verb of
# pelmora-cli: the verb's own --help, as the program prints it. Run as a script:
#   cmake -DCLI=.../pelmora-cli -DOUTPUT=.../verbs.h2m -P CliVerbs.cmake

# The names listed under "Subcommands:" in a --help text.
function(subcommands_of help out)
  string(REPLACE "\n" ";" lines "${help}")
  set(names "")
  set(listing FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^Subcommands:")
      set(listing TRUE)
    elseif(listing AND line MATCHES "^  ([a-z][a-z-]*)  ")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(listing AND NOT line STREQUAL "")
      set(listing FALSE)
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

function(help_of out)
  execute_process(COMMAND ${CLI} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "pelmora-cli ${ARGN} --help failed")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text as roff lines kept as they are: backslashes escaped, a leading dot or
# quote made harmless.
function(roff_literal text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

help_of(top)
subcommands_of("${top}" groups)
set(page "[VERBS]\nEvery verb below takes --help. Files are named as their verb says;\n")
string(APPEND page "a verb that takes --json prints JSON in place of text (see docs/cli.md).\n")
foreach(group IN LISTS groups)
  help_of(group_help ${group})
  subcommands_of("${group_help}" verbs)
  foreach(verb IN LISTS verbs)
    help_of(verb_help ${group} ${verb})
    roff_literal("${verb_help}" verb_help)
    string(APPEND page ".SS \"${group} ${verb}\"\n.nf\n${verb_help}.fi\n")
  endforeach()
endforeach()
file(WRITE ${OUTPUT} "${page}")
