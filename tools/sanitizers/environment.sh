# The sanitizers' settings for the tests and fuzz targets of a sanitizer
# build (./test.sh --sanitize, tools/fuzz.sh); sourced from the repository
# root. Leaks inside system libraries that the programs load are suppressed
# in lsan.supp; nothing of ours is.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$PWD/tools/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
