# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the package's changelog in Debian's format from the project's NEWS,
# compressed as Debian wants it. Run as a script:
#   cmake -DNEWS=... -DOUTPUT=.../changelog.gz -DMAINTAINER="Name <address>" -P DebianChangelog.cmake
#
# NEWS holds one entry per release, newest first: a line
# "Pelmora VERSION (YYYY-MM-DD)" and below it the changes as "  * " items.
file(STRINGS ${NEWS} lines)
set(text "")
set(in_entry FALSE)
set(pending_date "")
macro(close_entry)
  if(in_entry)
    string(APPEND text "\n -- ${MAINTAINER}  ${pending_date}\n\n")
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^Pelmora ([0-9][0-9A-Za-z.+~-]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
    close_entry()
    set(version ${CMAKE_MATCH_1})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d "${CMAKE_MATCH_2} 12:00:00"
      OUTPUT_VARIABLE pending_date OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND text "pelmora (${version}) unstable; urgency=medium\n\n")
    set(in_entry TRUE)
  elseif(in_entry AND line MATCHES "^  ")
    string(APPEND text "${line}\n")
  endif()
endforeach()
close_entry()
string(REGEX REPLACE "\n\n$" "\n" text "${text}")
get_filename_component(folder ${OUTPUT} DIRECTORY)
get_filename_component(plain ${OUTPUT} NAME_WLE)
file(WRITE ${folder}/${plain} "${text}")
# gzip -9n: the most compression and no time stamp, as lintian wants.
execute_process(COMMAND gzip -9nf ${folder}/${plain} COMMAND_ERROR_IS_FATAL ANY)
