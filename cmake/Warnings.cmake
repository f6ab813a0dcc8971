add_library(wordgame_warnings INTERFACE)
target_compile_options(wordgame_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  # GCC 12 reports false positives of -Wrestrict at -O2 inside libstdc++.
  -Wno-restrict)
if(WORDGAME_WERROR)
  target_compile_options(wordgame_warnings INTERFACE -Werror)
endif()
