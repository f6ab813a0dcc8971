# libFuzzer targets: every tests/fuzz/fuzz_*.cpp becomes an executable. Only
# tests/fuzz/run.sh turns this on, in its own clang configure (build/fuzz)
# whose flags instrument all the code.
#
# A target links the game library unless FUZZ_<target>_SOURCES below names
# the few sources it needs (then it links only those and the engine's
# third-party libraries): quicker to build, and immune to the rest of the game.
option(WORDGAME_FUZZ "Build the libFuzzer targets (clang only)" OFF)

set(FUZZ_fuzz_string_table_SOURCES
  localisation/NrbfReader.cpp
  localisation/NrbfWriter.cpp)
set(FUZZ_fuzz_level_set_SOURCES
  puzzle/LevelText.cpp
  puzzle/LevelTables.cpp
  puzzle/LevelCells.cpp
  engine/io/Utf8.cpp)
set(FUZZ_fuzz_config_SOURCES
  services/AdsConfigure.cpp
  services/AdsIdItemConfigure.cpp
  services/TurnableConfig.cpp
  services/ConfigJson.cpp
  engine/io/Json.cpp)

set(FUZZ_fuzz_server_answer_SOURCES
  services/ServerAnswer.cpp
  services/TurnableConfig.cpp
  services/ConfigJson.cpp
  engine/io/Json.cpp)

set(FUZZ_fuzz_json_SOURCES
  engine/io/Json.cpp)

# Sources that this clang cannot build with coverage and the
# undefined-behaviour sanitizer together ("Cannot represent a difference
# across sections", in coroutine frames): the server client, the session,
# the ad layer and the scene layers above them, which the script target
# links, keep the address sanitizer and coverage only.
set(FUZZ_NO_UBSAN_SOURCES
  services/CourseHttpRequestHelper.cpp
  puzzle/GameLevelController.cpp
  puzzle/GameLevelControllerHints.cpp)
set(FUZZ_NO_UBSAN_FOLDERS ads screens board shell)

if(WORDGAME_FUZZ)
  list(TRANSFORM FUZZ_NO_UBSAN_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
  foreach(folder IN LISTS FUZZ_NO_UBSAN_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND FUZZ_NO_UBSAN_SOURCES ${found})
  endforeach()
  set_source_files_properties(${FUZZ_NO_UBSAN_SOURCES} PROPERTIES
    COMPILE_OPTIONS -fno-sanitize=undefined)
  file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
  foreach(src IN LISTS FUZZ_TARGET_SOURCES)
    get_filename_component(name ${src} NAME_WE)
    if(DEFINED FUZZ_${name}_SOURCES)
      list(TRANSFORM FUZZ_${name}_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE own)
      add_executable(${name} ${src} ${own})
      target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
      target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json
        simdjson::simdjson spdlog::spdlog PkgConfig::UTF8PROC)
    else()
      add_executable(${name} ${src})
      target_link_libraries(${name} PRIVATE wordgame_game)
    endif()
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
