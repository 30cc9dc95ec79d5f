# cmake -DLIST=third-party.txt -DOUT=FILE -DPRODUCT=NAME -DVERSION=X.Y.Z -P ThirdPartyNotices.cmake
# Writes the notices of the libraries and fonts the game ships: a summary, then for each the Debian
# copyright file of the package it is built from, which carries the full licence text. The versions are
# those installed here, the ones the game was built against.
file(STRINGS ${LIST} lines REGEX "^[^#]")
set(summary "")
set(texts "")
foreach(line ${lines})
  string(REPLACE "|" ";" f "${line}")
  list(GET f 0 name)
  list(GET f 1 package)
  list(GET f 2 licence)
  list(GET f 3 holder)
  list(GET f 4 use)
  list(GET f 5 builds)
  set(copyright /usr/share/doc/${package}/copyright)
  if(NOT EXISTS ${copyright})
    message(FATAL_ERROR "no licence text for ${name}: ${copyright} is missing (is ${package} installed?)")
  endif()
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${package} OUTPUT_VARIABLE version RESULT_VARIABLE rc
    ERROR_QUIET)
  if(NOT rc EQUAL 0 OR version STREQUAL "")
    set(version "unknown")
  endif()
  file(READ ${copyright} text)
  string(APPEND summary "  ${name} ${version} (${licence}), ${holder}: ${use} [${builds}]\n")
  string(APPEND texts "\n==============================================================================\n"
    "${name} ${version}, from the Debian package ${package}\n"
    "==============================================================================\n\n${text}")
endforeach()
file(WRITE ${OUT}.tmp "${PRODUCT} ${VERSION}: notices of third-party software\n\n"
  "${PRODUCT} is built with the following software. Each is used under its own licence, whose\n"
  "full text follows the list. Versions are those the game was built against.\n\n${summary}${texts}")
file(RENAME ${OUT}.tmp ${OUT})
