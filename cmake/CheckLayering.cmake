# Fails when a runtime or foundation file includes a header from a layer above it.
#   platform   may include: platform
#   foundation may include: platform, foundation
set(game_layers data road race yard screens progression services app)
set(problems "")

function(check_folder folder forbidden)
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${folder}/*.hpp" "${SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      foreach(layer IN LISTS forbidden)
        if(line MATCHES "\"${layer}/")
          file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
          set(problems "${problems}\n  ${rel}: ${line}" PARENT_SCOPE)
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

check_folder(platform "foundation;${game_layers}")
check_folder(foundation "${game_layers}")

if(problems)
  message(FATAL_ERROR "Layering broken, a lower layer includes a higher one:${problems}")
endif()
message(STATUS "Layering holds: platform and foundation include no game header.")
