# Which module may include which: each case compiles one include with the
# include folders its target's own sources get, and says how it ends:
#   ALLOWED    it compiles (which also shows the others fail for their reason);
#   FORBIDDEN  the header is not found: a module not linked, or a part of one
#              its library keeps inside (engine/window, engine/physics/detail);
#   FENCED     the build's stand-in for a third-party header stops the compile:
#              the header belongs to another part (see daylily_fence).
# A header in <> is a system one.
#
#   target  header  ALLOWED|FORBIDDEN|FENCED
set(daylily_include_rules
  daylily_game      server/Backend.hpp                               FORBIDDEN
  daylily_game      services/inprocess/InProcessServiceSuite.hpp     FORBIDDEN
  daylily_game      services/Services.hpp                            ALLOWED
  daylily_game      services/purchasing/InAppPurchasing.hpp          ALLOWED
  daylily_game      services/ads/RewardedAds.hpp                     ALLOWED
  daylily_game      services/purchasing/SimulatedStore.hpp           FORBIDDEN
  daylily_game      services/ads/TestAdsNetwork.hpp                  FORBIDDEN
  daylily_game      engine/core/PlatformContext.hpp                  ALLOWED
  daylily_game      services/signin/GooglePlayGamesClient.hpp        ALLOWED
  daylily_game      services/signin/AppleSignInClient.hpp            ALLOWED
  daylily_game      engine/physics/Rigidbody2D.hpp                   ALLOWED
  daylily_game      engine/physics/detail/PhysicsWorld.hpp           FORBIDDEN
  daylily_game      engine/window/Window.hpp                         FORBIDDEN
  daylily_game      <box2d/box2d.h>                                  FENCED
  daylily_game      <box2d/b2_world.h>                               FENCED
  daylily_game      <SDL2/SDL.h>                                     FENCED
  daylily_game      <harfbuzz/hb.h>                                  FENCED
  daylily_game      <sqlite3.h>                                      FENCED
  daylily_services  server/Backend.hpp                               FORBIDDEN
  daylily_services  game/profile/SaveGameManager.hpp                 FORBIDDEN
  daylily_services  engine/physics/detail/PhysicsWorld.hpp           FORBIDDEN
  daylily_services  engine/window/Window.hpp                         FORBIDDEN
  daylily_services  <box2d/box2d.h>                                  FENCED
  daylily_services  <SDL2/SDL.h>                                     FENCED
  daylily_services  <sqlite3.h>                                      FENCED
  daylily_services_inprocess  services/inprocess/InProcessServiceSuite.hpp  ALLOWED
  daylily_services_inprocess  <sqlite3.h>                          FENCED
  daylily_services_http       <sqlite3.h>                          FENCED
  daylily_services_http       server/Backend.hpp                   FORBIDDEN
  daylily_services_http       services/inprocess/InProcessTransport.hpp  FORBIDDEN
  daylily_services_http       protocol/WireFormat.hpp              ALLOWED
  daylily_engine    services/Services.hpp                            FORBIDDEN
  daylily_engine    game/profile/SaveGameManager.hpp                 FORBIDDEN
  daylily_engine    engine/core/Engine.hpp                           ALLOWED
  daylily_engine    engine/physics/detail/PhysicsWorld.hpp           ALLOWED
  daylily_engine    <sqlite3.h>                                      FENCED
  daylily_engine_window  <SDL2/SDL.h>                                ALLOWED
  daylily_engine_window  engine/physics/detail/PhysicsWorld.hpp      FORBIDDEN
  daylily_server    engine/core/Engine.hpp                           FORBIDDEN
  daylily_server    server/Backend.hpp                               ALLOWED
  daylily_server    <box2d/box2d.h>                                  FENCED
  daylily_server    <SDL2/SDL.h>                                     FENCED
  daylily_server    <sqlite3.h>                                      FENCED
  daylily_server_db <sqlite3.h>                                      ALLOWED
  daylily           engine/window/Window.hpp                         ALLOWED
  daylily           engine/physics/detail/PhysicsWorld.hpp           FORBIDDEN
  daylily           <box2d/box2d.h>                                  FENCED
  daylily           <sqlite3.h>                                      FENCED
  daylilyd          engine/util/Paths.hpp                            ALLOWED
  daylilyd          engine/core/Engine.hpp                           FORBIDDEN
  daylilyd          <box2d/box2d.h>                                  FENCED
  daylilyd          <sqlite3.h>                                      FENCED
  daylily_protocol  server/Backend.hpp                               FORBIDDEN
  daylily_protocol  engine/core/Engine.hpp                           FORBIDDEN
  daylily_protocol  protocol/WireFormat.hpp                          ALLOWED
  daylily_protocol  <sqlite3.h>                                      FENCED
  daylily_server    protocol/WireFormat.hpp                          ALLOWED
)

set(probe_dir ${CMAKE_CURRENT_BINARY_DIR}/include_probes)
list(LENGTH daylily_include_rules n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR h "${i} + 1")
  math(EXPR k "${i} + 2")
  list(GET daylily_include_rules ${i} lib)
  list(GET daylily_include_rules ${h} header)
  list(GET daylily_include_rules ${k} kind)
  if(NOT TARGET ${lib})
    continue()
  endif()
  if(header MATCHES "^<(.*)>$")
    set(line "#include ${header}")
    set(header ${CMAKE_MATCH_1})
  else()
    set(line "#include \"${header}\"")
  endif()
  string(MAKE_C_IDENTIFIER "${lib}_${header}" id)
  set(probe ${probe_dir}/${id}.cpp)
  file(WRITE ${probe} "${line}\n")
  set(name include_${kind}_${lib}_${header})
  add_test(NAME ${name}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
                   "-I$<JOIN:$<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>,;-I>" ${probe}
           COMMAND_EXPAND_LISTS)
  if(kind STREQUAL "FORBIDDEN")
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "No such file or directory")
  elseif(kind STREQUAL "FENCED")
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "is fenced off here")
  endif()
endforeach()

# Relative and absolute includes go round all of the above: "../../game/X.hpp"
# from engine/ finds the file with no include folder at all. Our sources have
# none; a probe tree with one of each shows the check finds them.
set(relative_includes ${CMAKE_CURRENT_SOURCE_DIR}/RelativeIncludes.cmake)
add_test(NAME include_NoIncludeLeavesItsFolder
         COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} "-DDIRS=engine;game;services;server;app"
                 -P ${relative_includes})
foreach(probe "engine/core/Up.cpp|../../game/profile/SaveGameManager.hpp"
              "game/run/Absolute.cpp|/usr/include/box2d/box2d.h")
  string(REPLACE "|" ";" probe "${probe}")
  list(GET probe 0 file)
  list(GET probe 1 header)
  string(MAKE_C_IDENTIFIER "${file}" id)
  set(root ${probe_dir}/leaves_its_folder/${id})
  file(WRITE ${root}/${file} "#include \"${header}\"\n")
  set(name include_FORBIDDEN_${file}_${header})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DROOT=${root} "-DDIRS=engine;game" -P ${relative_includes})
  set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION
                       "${file}: #include \"[^\"]*\": the include leaves its folder")
endforeach()

# Inside the game, a domain folder includes only from the folders on lower
# floors (docs/architecture.md); a probe tree with one arrow up shows the
# check finds it.
set(game_floors ${CMAKE_CURRENT_SOURCE_DIR}/GameFloors.cmake)
add_test(NAME include_GameFoldersIncludeOnlyFromLowerFloors
         COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${game_floors})
set(root ${probe_dir}/game_floors)
file(WRITE ${root}/game/ui/Up.cpp "#include \"game/home/MetaManager.hpp\"\n")
add_test(NAME include_FORBIDDEN_game_ui_Up.cpp_game_home_MetaManager.hpp
         COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${game_floors})
set_tests_properties(include_FORBIDDEN_game_ui_Up.cpp_game_home_MetaManager.hpp PROPERTIES PASS_REGULAR_EXPRESSION
                     "game/ui/Up.cpp: #include \"game/home/MetaManager.hpp\": ui/ \\(floor 1\\) may include only from lower floors")
