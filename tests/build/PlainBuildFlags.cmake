# A packager builds with plain CMake (cmake -DCMAKE_BUILD_TYPE=Release, tests on) and another
# compiler version may report a warning ours does not: such a build must only show it. The
# project's own presets and CI keep warnings as errors.
#   cmake -DSOURCE_DIR=<repo> -DPRESET_BUILD_DIR=<a preset's build tree> -DSCRATCH_DIR=<dir> -P PlainBuildFlags.cmake
file(REMOVE_RECURSE ${SCRATCH_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH_DIR} -G Ninja -DCMAKE_BUILD_TYPE=Release
        -DTARNHOLM_BENCH=OFF -DTARNHOLM_TOOLS=OFF
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "a plain configure failed:\n${errors}")
endif()
file(READ ${SCRATCH_DIR}/compile_commands.json plain)
file(REMOVE_RECURSE ${SCRATCH_DIR})
if(plain MATCHES "-Werror")
    message(FATAL_ERROR "a plain CMake build turns warnings into errors")
endif()
file(READ ${PRESET_BUILD_DIR}/compile_commands.json preset)
if(NOT preset MATCHES "-Werror")
    message(FATAL_ERROR "the preset build ${PRESET_BUILD_DIR} lets warnings pass")
endif()
message(STATUS "plain build: warnings only; preset build: warnings are errors")
