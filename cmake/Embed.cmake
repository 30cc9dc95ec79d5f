# hunt_embed(<lib> FUNCTION <namespace::Name> FILES <key>=<path> ...)
# Compiles files into a static library as byte arrays; FUNCTION returns them as a span of
# platform::ResourceFile, which the caller hands to the engine's Resources.
function(hunt_embed target)
  cmake_parse_arguments(E "" "FUNCTION" "FILES" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.cpp)
  set(args)
  set(deps)
  foreach(pair ${E_FILES})
    string(FIND "${pair}" "=" eq)
    string(SUBSTRING "${pair}" 0 ${eq} key)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${pair}" ${start} -1 path)
    list(APPEND args "${key}=${path}")
    list(APPEND deps "${path}")
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND hunt_embedder ${out} ${E_FUNCTION} ${args}
    DEPENDS hunt_embedder ${deps}
    COMMENT "Embedding ${target}")
  add_library(${target} STATIC ${out})
  # Only the ResourceFile type is needed, not the platform library itself.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endfunction()
