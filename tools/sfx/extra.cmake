# Synthesis is heavy arithmetic: optimise even in debug builds so regenerating stays quick.
target_compile_options(${tool} PRIVATE -O2)
