add_library(wordgame_warnings INTERFACE)
target_compile_options(wordgame_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
  # GCC 12 reports false positives of -Wrestrict at -O2 inside libstdc++;
  # -Wnull-dereference is left out for the same reason.
  -Wno-restrict)
if(WORDGAME_WERROR)
  target_compile_options(wordgame_warnings INTERFACE -Werror)
endif()
