# Every #include of our sources names its header by a module path
# ("engine/core/Log.hpp") or by a name beside the including file
# ("BackendRecovery.hpp"). None goes up a folder ("../") or starts at the root
# ("/..."): either reaches a header round the include folders that fence each
# module and the stand-ins that fence third-party headers (CMakeLists.txt).
# usage: cmake -DROOT=SOURCE_DIR -DDIRS=engine;game;... -P RelativeIncludes.cmake
set(found 0)
foreach(dir ${DIRS})
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.hpp ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.in)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"]")
        set(path "${CMAKE_MATCH_1}")
        if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/")
          file(RELATIVE_PATH name ${ROOT} ${file})
          message("${name}: ${line}: the include leaves its folder; name the header by its module path")
          math(EXPR found "${found} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} include(s) leave their folder")
endif()
