# The platform boundary holds in both of its forms:
#  - the source check (cmake/PlatformBoundary.cmake) passes on src/ and, on a scratch tree,
#    stops at a game file that includes a platform header, naming its file and line, while the
#    platform folders may include what they like;
#  - game code that includes <SDL.h> does not compile with the game library's include folders,
#    though it does with SDL's own.
#   cmake -DSOURCE_DIR=<repo> -DSCRATCH_DIR=<dir> -DCOMPILER=<c++> -DGAME_INCLUDES=<a|b|...>
#         -DSDL_INCLUDES=<a|b|...> -P PlatformBoundaryTest.cmake
set(check ${SOURCE_DIR}/cmake/PlatformBoundary.cmake)

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR}/src -P ${check}
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "src/ breaks the platform boundary:\n${errors}")
endif()

file(REMOVE_RECURSE ${SCRATCH_DIR})
file(WRITE ${SCRATCH_DIR}/src/framework/sdl/Allowed.cpp "#include <SDL.h>\n#include <unistd.h>\n")
file(WRITE ${SCRATCH_DIR}/src/framework/platform/Allowed.cpp "#include <sys/stat.h>\n")
file(WRITE ${SCRATCH_DIR}/src/gameplay/Fine.cpp "// #include <SDL.h> in a comment is no include\n#include <string>\n")
file(WRITE ${SCRATCH_DIR}/src/gameplay/Bad.cpp "#include <string>\n\n  #  include <SDL2/SDL.h>\n")
file(WRITE ${SCRATCH_DIR}/src/app/Bad.h "#pragma once\n#include \"libavcodec/avcodec.h\"\n#include <unistd.h>\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SCRATCH_DIR}/src -P ${check}
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(result EQUAL 0)
    message(FATAL_ERROR "the check let game files include platform headers")
endif()
foreach(expected "src/gameplay/Bad.cpp:3: #  include <SDL2/SDL.h>" "src/app/Bad.h:2: #include \"libavcodec/avcodec.h\""
        "src/app/Bad.h:3: #include <unistd.h>")
    string(FIND "${errors}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the check does not name \"${expected}\":\n${errors}")
    endif()
endforeach()
if(errors MATCHES "Allowed|Fine")
    message(FATAL_ERROR "the check reports a file it must allow:\n${errors}")
endif()

string(REPLACE "|" ";" game_includes "${GAME_INCLUDES}")
string(REPLACE "|" ";" sdl_includes "${SDL_INCLUDES}")
set(probe ${SCRATCH_DIR}/IncludesSdl.cpp)
file(WRITE ${probe} "#include <SDL.h>\nint main() { return SDL_GetTicks() == 0 ? 0 : 1; }\n")
set(game_flags "")
foreach(folder ${game_includes})
    list(APPEND game_flags -I${folder})
endforeach()
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${game_flags} ${probe}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "game code can include <SDL.h>: the game library sees SDL's include folder")
endif()
if(NOT output MATCHES "SDL\\.h")
    message(FATAL_ERROR "the probe failed for another reason than the missing SDL header:\n${output}")
endif()
set(sdl_flags ${game_flags})
foreach(folder ${sdl_includes})
    list(APPEND sdl_flags -I${folder})
endforeach()
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${sdl_flags} ${probe}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the probe does not compile even with SDL's include folder:\n${output}")
endif()
file(REMOVE_RECURSE ${SCRATCH_DIR})
message(STATUS "only the platform folders include platform headers; game code cannot see SDL")
