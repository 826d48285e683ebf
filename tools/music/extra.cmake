# The sequencer shares the synthesiser's signal blocks and picture code, and like it is
# optimised even in debug builds.
target_sources(${tool} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/sfx/Dsp.cpp ${CMAKE_CURRENT_SOURCE_DIR}/sfx/AudioPicture.cpp)
target_include_directories(${tool} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/sfx)
target_compile_options(${tool} PRIVATE -O2)
