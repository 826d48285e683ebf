# Programs that never reach the platform's media libraries do not load them: the parsers'
# fuzzers and the framework's own tests run on a machine without SDL, FFmpeg or fontconfig.
#   cmake -DPROGRAMS=<a|b|...> -DREADELF=<readelf> -P LinksWithoutPlatform.cmake
string(REPLACE "|" ";" programs "${PROGRAMS}")
foreach(program ${programs})
    execute_process(COMMAND ${READELF} -d ${program} RESULT_VARIABLE result OUTPUT_VARIABLE dynamic
        ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cannot read ${program}: ${errors}")
    endif()
    string(REGEX MATCHALL "\\[(libSDL[^]]*|libav[^]]*|libsw[^]]*|libfontconfig[^]]*)\\]" needed "${dynamic}")
    if(needed)
        message(FATAL_ERROR "${program} needs ${needed}")
    endif()
endforeach()
message(STATUS "no platform library in: ${programs}")
