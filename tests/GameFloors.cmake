# The game's domain folders stand on floors (docs/architecture.md): a file
# includes the game's headers from its own folder and from folders on lower
# floors, never from its floor or one above. The few arrows that still run
# back up are listed below by file and header; each one goes when the code it
# names is split or handed what it needs, and is struck from the list then:
# an arrow listed that the code no longer has fails the check too, so the
# list only shrinks.
# usage: cmake -DROOT=SOURCE_DIR -P GameFloors.cmake
cmake_minimum_required(VERSION 3.22)
set(floors
  ui 1  audio 1  cosmetics 1  enemies 1
  level 2  account 2
  daily 3
  profile 4
  player 5
  settings 6  ghosts 6
  boards 7
  run 8
  pickups 9  consumables 9
  rewards 10  missions 10  ads 10
  store 11
  home 12)

# file (from game/) | header: the arrows that still run back up; none today.
set(back_arrows)

set(found 0)
set(seen)
file(GLOB_RECURSE files RELATIVE ${ROOT}/game ${ROOT}/game/*.cpp ${ROOT}/game/*.hpp)
foreach(file ${files})
  if(NOT file MATCHES "^([^/]+)/")
    continue()
  endif()
  set(folder ${CMAKE_MATCH_1})
  list(FIND floors ${folder} at)
  if(at LESS 0)
    message("game/${file}: the folder ${folder}/ has no floor; give it one here and in docs/architecture.md")
    math(EXPR found "${found} + 1")
    continue()
  endif()
  math(EXPR at "${at} + 1")
  list(GET floors ${at} floor)
  file(STRINGS ${ROOT}/game/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "\"(game/([^/\"]+)/[^\"]*)\"")
      continue()
    endif()
    set(header ${CMAKE_MATCH_1})
    set(target ${CMAKE_MATCH_2})
    if(target STREQUAL folder)
      continue()
    endif()
    list(FIND floors ${target} to)
    set(target_floor 0)
    if(to GREATER_EQUAL 0)
      math(EXPR to "${to} + 1")
      list(GET floors ${to} target_floor)
    endif()
    if(to GREATER_EQUAL 0 AND target_floor LESS floor)
      continue()
    endif()
    if("${file}|${header}" IN_LIST back_arrows)
      list(APPEND seen "${file}|${header}")
      continue()
    endif()
    message("game/${file}: #include \"${header}\": ${folder}/ (floor ${floor}) may include only from lower floors")
    math(EXPR found "${found} + 1")
  endforeach()
endforeach()
foreach(arrow ${back_arrows})
  if(NOT arrow IN_LIST seen)
    string(REPLACE "|" ": #include \"" arrow "game/${arrow}\"")
    message("${arrow}: this arrow is gone; strike it from the list in GameFloors.cmake")
    math(EXPR found "${found} + 1")
  endif()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} include(s) break the game's floors")
endif()
