# The generator draws every tile picture pixel by pixel; optimise it even in debug builds.
target_compile_options(${tool} PRIVATE -O2)
