# Sources are globbed per folder, so adding a file never edits this list.
# Layers link downwards only (cmake/Layers.cmake): engine <- each game layer
# <- executables; tests and benchmarks may use everything.

# A layer with no sources yet is an interface library, so the tree builds at
# every step of its growth.
function(wordgame_library name)
  if(ARGN)
    add_library(${name} STATIC ${ARGN})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  set(${name}_SCOPE ${scope} PARENT_SCOPE)
endfunction()

function(wordgame_glob out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The engine without SDL: objects, time, routines, tweens, io, ui model.
wordgame_glob(ENGINE_SOURCES engine/core engine/routine engine/tween engine/io
  engine/ui engine/platform)
wordgame_library(wordgame_engine ${ENGINE_SOURCES})
target_include_directories(wordgame_engine ${wordgame_engine_SCOPE} ${CMAKE_SOURCE_DIR})
target_link_libraries(wordgame_engine ${wordgame_engine_SCOPE}
  wordgame_warnings Threads::Threads nlohmann_json::nlohmann_json
  simdjson::simdjson spdlog::spdlog PkgConfig::UTF8PROC CURL::libcurl
  OpenSSL::Crypto SQLite::SQLite3)

# The desktop front end.
wordgame_glob(SDL_SOURCES engine/sdl)
wordgame_library(wordgame_sdl ${SDL_SOURCES})
target_link_libraries(wordgame_sdl ${wordgame_sdl_SCOPE} wordgame_engine SDL2::SDL2
  SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer)

# One library per game layer, in the order of cmake/Layers.cmake (bottom
# first). Each links the layer just below it, and so every layer further
# down, never one above: an upward call fails to link as well as the layer
# check. None links the desktop front end; only app/ (and tests that draw) may.
set(below wordgame_engine)
foreach(layer IN LISTS WORDGAME_LAYERS)
  if(layer STREQUAL "engine" OR layer STREQUAL "app")
    continue()
  endif()
  file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
  wordgame_library(wordgame_${layer} ${layer_sources})
  target_link_libraries(wordgame_${layer} ${wordgame_${layer}_SCOPE} ${below})
  set(below wordgame_${layer})
endforeach()
# The whole game below the executables, for the tools, tests and benchmarks.
add_library(wordgame_game INTERFACE)
target_link_libraries(wordgame_game INTERFACE ${below})

# The executable's own sources: start-up, scene registration, the widget
# gallery; the only game code that includes engine/sdl.
wordgame_glob(APP_SOURCES app)
add_executable(wordgame ${APP_SOURCES})
target_link_libraries(wordgame PRIVATE wordgame_game wordgame_sdl CLI11::CLI11)

# The tool's commands are a library so that test_tools can reach them.
wordgame_glob(TOOL_SOURCES tools/levels tools/strings)
wordgame_library(wordgame_tools ${TOOL_SOURCES})
target_link_libraries(wordgame_tools ${wordgame_tools_SCOPE} wordgame_game CLI11::CLI11)
add_executable(wordtool tools/main.cpp)
target_link_libraries(wordtool PRIVATE wordgame_tools)

if(WORDGAME_TESTS)
  enable_testing()
  include(GoogleTest)
  wordgame_glob(SUPPORT_SOURCES tests/support)
  list(FILTER SUPPORT_SOURCES EXCLUDE REGEX "/tests/support/TestMain\\.cpp$")
  wordgame_library(wordgame_test_support ${SUPPORT_SOURCES})
  target_link_libraries(wordgame_test_support ${wordgame_test_support_SCOPE}
    wordgame_game wordgame_sdl GTest::gtest GTest::gmock)
  # Tests and benchmarks read fixtures from the sources and run the built
  # programs; the game itself knows no build paths (see cmake/Install.cmake).
  target_compile_definitions(wordgame_test_support ${wordgame_test_support_SCOPE}
    WORDGAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    WORDGAME_CONTENT_DIR="${CMAKE_BINARY_DIR}/content"
    WORDGAME_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  # One test program per area; its CTest label is the area's name.
  foreach(area engine art puzzle board shell screens services localisation
      rewards ads tools e2e)
    file(GLOB_RECURSE area_tests CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/tests/${area}/*.cpp)
    if(area_tests)
      # The shared main resets the Context around every test.
      add_executable(test_${area} ${area_tests}
        ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
      target_link_libraries(test_${area} PRIVATE wordgame_test_support)
      if(area STREQUAL "tools")
        target_link_libraries(test_tools PRIVATE wordgame_tools)
      endif()
      gtest_discover_tests(test_${area}
        PROPERTIES LABELS ${area}
        DISCOVERY_TIMEOUT 60)
    endif()
  endforeach()
  if(TARGET test_e2e)
    target_compile_definitions(test_e2e PRIVATE WORDGAME_CMAKE="${CMAKE_COMMAND}")
    # The server client's end-to-end tests start the real server.
    add_dependencies(test_e2e wordserver)
  endif()
  # A real HTTP server on 127.0.0.1 for the client's and the geo lookup's tests.
  foreach(area engine shell services e2e)
    if(TARGET test_${area})
      target_link_libraries(test_${area} PRIVATE PkgConfig::HTTPLIB)
    endif()
  endforeach()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME layers
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/check_layers.py ${CMAKE_SOURCE_DIR})
  set_tests_properties(layers PROPERTIES LABELS layers)
  # No mutable static outside engine::Context.
  add_test(NAME statics
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/check_statics.py ${CMAKE_SOURCE_DIR})
  set_tests_properties(statics PROPERTIES LABELS statics)
endif()

if(WORDGAME_BENCH)
  file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(src IN LISTS BENCH_SOURCES)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE wordgame_test_support
      benchmark::benchmark)
  endforeach()
endif()

# The progress soak: kills the game at random moments and checks its store
# (scripts/soak.sh runs the long version).
add_executable(wordsoak bench/soak/main.cpp bench/soak/GameOutput.cpp
  bench/soak/StoreSnapshot.cpp)
target_link_libraries(wordsoak PRIVATE wordgame_game CLI11::CLI11)
if(WORDGAME_TESTS)
  add_executable(test_soak tests/soak/GameOutputTest.cpp tests/soak/StoreSnapshotTest.cpp
    bench/soak/GameOutput.cpp bench/soak/StoreSnapshot.cpp tests/support/TestMain.cpp)
  target_link_libraries(test_soak PRIVATE wordgame_test_support)
  gtest_discover_tests(test_soak PROPERTIES LABELS soak DISCOVERY_TIMEOUT 60)
  add_test(NAME soak COMMAND wordsoak --game $<TARGET_FILE:wordgame> --kills 20 --seed 19
    --max-seconds 6)
  set_tests_properties(soak PROPERTIES LABELS soak TIMEOUT 600)
endif()
