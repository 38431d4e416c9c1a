# Every Tallomir target gets the same warnings; CI turns them into errors.
add_library(tallomir_warnings INTERFACE)
target_compile_options(tallomir_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Wunused -Woverloaded-virtual
  -Wimplicit-fallthrough
  $<$<BOOL:${TALLOMIR_WARNINGS_AS_ERRORS}>:-Werror>)
