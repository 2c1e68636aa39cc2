# Included by the top-level CMakeLists.txt: one ctest case per fuzz target. Each
# builds the fuzz project with clang in <build>/fuzz and runs its target over
# fuzz/corpus/<target>/ for a few seconds (fuzz/run-all.sh SECONDS runs them at
# length); skipped (not failed) where no clang++ is installed.
find_program(VH_FUZZ_CXX NAMES clang++-14 clang++ DOC "clang++ for the libFuzzer targets")
file(GLOB vh_fuzz_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_fuzz.cpp)
foreach(vh_fuzz_source ${vh_fuzz_sources})
  get_filename_component(vh_fuzz_target ${vh_fuzz_source} NAME_WE)
  add_test(NAME fuzz.${vh_fuzz_target}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run-fuzz.sh "${VH_FUZZ_CXX}" ${PROJECT_BINARY_DIR}/fuzz
            ${vh_fuzz_target} 2000 20)
  # One build folder for every case: they must not build at the same time.
  set_tests_properties(fuzz.${vh_fuzz_target} PROPERTIES
    SKIP_RETURN_CODE 77 RESOURCE_LOCK vh_fuzz_build TIMEOUT 900 LABELS fuzz)
endforeach()
