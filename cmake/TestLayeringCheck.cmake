# Runs the layering check on a made-up tree with three bad includes (two in
# one folder, one in another) and fails unless it reports all three.
#   -DSOURCE_DIR=<the project> -DWORK_DIR=<a scratch folder>
set(tree "${WORK_DIR}/layering-tree")
file(REMOVE_RECURSE "${tree}")
file(WRITE "${tree}/src/platform/core/object.hpp" "#include \"platform/render/graphics.hpp\"\n#include \"platform/core/handle.hpp\"\n")
file(WRITE "${tree}/src/platform/core/world.cpp" "#include \"platform/ui/canvas.hpp\"\n")
file(WRITE "${tree}/src/platform/render/graphics.hpp" "#include \"platform/core/object.hpp\"\n")
file(WRITE "${tree}/src/foundation/pool.hpp" "#include \"race/car.hpp\"\n#include \"platform/core/object.hpp\"\n")

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${SOURCE_DIR}/cmake/CheckLayering.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")

set(expected
  "src/platform/core/object.hpp: includes \"platform/render/graphics.hpp\""
  "src/platform/core/world.cpp: includes \"platform/ui/canvas.hpp\""
  "src/foundation/pool.hpp: includes \"race/car.hpp\"")
if(result EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with three bad includes:\n${report}")
endif()
foreach(line IN LISTS expected)
  string(FIND "${report}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check did not report ${line}:\n${report}")
  endif()
endforeach()
string(FIND "${report}" "in 3 place(s)" counted)
if(counted EQUAL -1)
  message(FATAL_ERROR "The check reported other than the three bad includes:\n${report}")
endif()
message(STATUS "All three bad includes reported.")
