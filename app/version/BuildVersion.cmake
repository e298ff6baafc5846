# Run at every build (cmake -P): writes OUTPUT from TEMPLATE with the build's
# version, rewriting it only when the version changed, so a build from the same
# commit compiles nothing again.
#   -DVERSION=   the project's version
#   -DSOURCE_DIR= the sources; their commit is added only when they are the top
#                 of a git checkout, not a folder inside some other repository
#   -DGIT=       the git program, empty when there is none
#   -DTEMPLATE= -DOUTPUT=
set(DAYLILY_BUILD_VERSION "${VERSION}")
if(GIT)
  execute_process(COMMAND "${GIT}" rev-parse --show-toplevel
                  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE failed
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(top STREQUAL source)
      execute_process(COMMAND "${GIT}" rev-parse --short=12 HEAD
                      WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE failed
                      OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT failed AND commit)
        string(APPEND DAYLILY_BUILD_VERSION "+${commit}")
        # Read-only: takes no lock, so a git command running meanwhile is not disturbed.
        execute_process(COMMAND "${GIT}" --no-optional-locks status --porcelain --untracked-files=no
                        WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE failed
                        OUTPUT_VARIABLE changes ERROR_QUIET)
        if(NOT failed AND changes)
          string(APPEND DAYLILY_BUILD_VERSION ".modified")
        endif()
      endif()
    endif()
  endif()
endif()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
