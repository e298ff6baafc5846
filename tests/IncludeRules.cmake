# Which module may include which: each case compiles one include with the
# include folders its library's own sources get. A forbidden include must fail
# because the header is not found; an allowed one must compile, which also
# shows the forbidden cases fail for the right reason.
#
#   library  header  ALLOWED|FORBIDDEN
set(daylily_include_rules
  daylily_game      server/Backend.hpp                               FORBIDDEN
  daylily_game      services/inprocess/InProcessServiceSuite.hpp     FORBIDDEN
  daylily_game      services/Services.hpp                            ALLOWED
  daylily_game      services/SignInProviders.hpp                     ALLOWED
  daylily_game      services/signin/GooglePlayGamesClient.hpp        ALLOWED
  daylily_game      services/signin/AppleSignInClient.hpp            ALLOWED
  daylily_services  server/Backend.hpp                               FORBIDDEN
  daylily_services  game/backend/SaveGameManager.hpp                 FORBIDDEN
  daylily_engine    services/Services.hpp                            FORBIDDEN
  daylily_engine    game/backend/SaveGameManager.hpp                 FORBIDDEN
  daylily_engine    engine/core/Engine.hpp                           ALLOWED
  daylily_server    engine/core/Engine.hpp                           FORBIDDEN
  daylily_server    server/Backend.hpp                               ALLOWED
  daylily_services_inprocess  services/inprocess/InProcessServiceSuite.hpp  ALLOWED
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
  string(MAKE_C_IDENTIFIER "${lib}_${header}" id)
  set(probe ${probe_dir}/${id}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  set(name include_${kind}_${lib}_${header})
  add_test(NAME ${name}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
                   "-I$<JOIN:$<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>,;-I>" ${probe}
           COMMAND_EXPAND_LISTS)
  if(kind STREQUAL "FORBIDDEN")
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "No such file or directory")
  endif()
endforeach()
