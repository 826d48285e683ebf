# Only src/framework/sdl/ and src/framework/platform/ include SDL, FFmpeg, fontconfig or POSIX
# headers: the rest of the game speaks KRN. The build runs this over src/ before compiling the
# libraries, so game code that names such a header stops the build with the file and line.
#   cmake -DSOURCE_DIR=<src folder> [-DSTAMP=<file written when all is well>] -P PlatformBoundary.cmake
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "PlatformBoundary.cmake needs -DSOURCE_DIR=<src folder>")
endif()

# The headers of the platform's own libraries, wherever their include folder is.
set(platform_header "SDL|SDL2/|libav|libsw|fontconfig/")
# The operating system's own interfaces (the C and C++ standard headers stay allowed).
set(system_header "unistd\\.h|fcntl\\.h|dirent\\.h|pthread\\.h|dlfcn\\.h|poll\\.h|termios\\.h|sys/|arpa/|netinet/")
set(include_line "(^|\n)[ \t]*#[ \t]*include[ \t]*[<\"](${platform_header}|${system_header})[^>\"\n]*[>\"]")

file(GLOB_RECURSE files ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
set(violations "")
foreach(file ${files})
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
    if(relative MATCHES "^framework/(sdl|platform)/")
        continue()
    endif()
    file(READ ${file} text)
    string(REGEX MATCHALL "${include_line}" matches "${text}")
    foreach(match ${matches})
        string(STRIP "${match}" directive)
        string(FIND "${text}" "${match}" at)
        string(SUBSTRING "${text}" 0 ${at} before)
        string(REGEX MATCHALL "\n" breaks "${before}\n")
        list(LENGTH breaks line)
        if(match MATCHES "^\n")
            math(EXPR line "${line} + 1")
        endif()
        string(APPEND violations "  src/${relative}:${line}: ${directive}\n")
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR
        "Only src/framework/sdl/ and src/framework/platform/ may include SDL, FFmpeg, fontconfig or "
        "operating-system headers; give the game what it needs through a KRN interface instead:\n"
        "${violations}")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
